/*
 * Builds the vertices, normals, texture coordinates and triangles of basic solids, extruded
 * outlines and height fields. Curved surfaces mostly come from Grid, flat faces from Quad and
 * Disc, and each helper appends to the MeshData it is given, so a shape is a sequence of such
 * calls. Front faces are wound clockwise as seen from outside, in a left-handed space with y up.
 * Where a surface shrinks to a point, DropDegenerate removes the collapsed triangles afterwards.
 * Counts too low for a round solid are raised to a minimum, while an unusable outline or height
 * array gives an empty mesh.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace vantrel::Shapes {
namespace {

constexpr float kTau = 2.0f * Mathf::Pi;

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
Vector3 Unit(Vector3 v) {
    float length = v.Length();
    return length > 1e-9f ? v / length : Vector3{};
}

// One flat quad a-b-c-d (in winding order) with the given normal.
void Quad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n, Vector2 uvScale = {1, 1}) {
    // The edge a-b carries v and the edge a-d carries u, so callers choose the first corner with
    // the texture's direction in mind. The four vertices belong to this quad alone, which keeps
    // its edges sharp in the lighting.
    uint32_t i = m.Add(a, n, {0, 0});
    m.Add(b, n, {0, uvScale.y});
    m.Add(c, n, {uvScale.x, uvScale.y});
    m.Add(d, n, {uvScale.x, 0});
    m.Triangle(i, i + 1, i + 2);
    m.Triangle(i, i + 2, i + 3);
}

// A grid of (columns + 1) x (rows + 1) vertices from a function of (u, v) in 0..1, with normals from
// another; with u running toward +x from +z and v upward, faces point outward.
template <class P, class N>
void Grid(MeshData& m, int columns, int rows, P position, N normal) {
    // Indices start after the vertices already in the mesh, so a grid can be added to a shape that
    // has other parts.
    auto base = uint32_t(m.positions.size());
    // Both loops include their end, so a closed surface has its seam column twice, with u = 0 and
    // u = 1. Sharing one column would squeeze the whole texture backwards into the last cell. 8
    // columns and 1 row give 18 vertices and 16 triangles.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            float u = float(c) / float(columns), v = float(r) / float(rows);
            m.Add(position(u, v), normal(u, v), {u, v});
        }
    auto at = [&](int c, int r) { return base + uint32_t(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Both triangles share the diagonal from (c, r) to (c + 1, r + 1). Where a whole row
            // meets in one point, one of the two has no area.
            m.Triangle(at(c, r), at(c + 1, r + 1), at(c, r + 1));
            m.Triangle(at(c, r), at(c + 1, r), at(c + 1, r + 1));
        }
}

// A flat disc at height y facing up or down.
void Disc(MeshData& m, float radius, float y, int segments, bool up) {
    Vector3 n{0, up ? 1.0f : -1.0f, 0};
    uint32_t centre = m.Add({0, y, 0}, n, {0.5f, 0.5f});
    // The first rim point is repeated at the end, so `b = a + 1` below needs no wrap-around.
    for (int s = 0; s <= segments; ++s) {
        float a = kTau * float(s) / float(segments);
        m.Add({std::sin(a) * radius, y, std::cos(a) * radius}, n,
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        // The rim runs from +z toward +x, which is clockwise seen from above; a disc facing down
        // needs the opposite order.
        uint32_t a = centre + 1 + uint32_t(s), b = a + 1;
        if (up)
            m.Triangle(centre, a, b);
        else
            m.Triangle(centre, b, a);
    }
}

// Poles and tips give triangles without area: they draw nothing and have no facing.
void DropDegenerate(MeshData& m) {
    // Only the index list is rebuilt. Vertices keep their places, so indices held by the caller
    // stay valid, though some vertices may no longer be used.
    std::vector<uint32_t> kept;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                c = m.positions[m.indices[i + 2]];
        // The cross product is twice the triangle's area, here squared. The limit is absolute, not
        // relative to the mesh: a right triangle with legs of 0.001 gives 1e-12 and stays, one
        // with legs of 0.0001 gives 1e-16 and goes.
        if (Vector3::Cross(b - a, c - a).SqrLength() > 1e-14f)
            kept.insert(kept.end(), m.indices.begin() + long(i), m.indices.begin() + long(i) + 3);
    }
    m.indices = std::move(kept);
}

// Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1. The size is twice the
// area of the triangle they span.
float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a, b, c counter-clockwise. Points on an edge or a corner count as inside, so a polygon
// corner that merely touches a candidate ear blocks it.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// True only for a proper crossing, where the ends of each segment lie strictly on opposite sides
// of the other. (0,0)-(2,2) and (0,2)-(2,0) give 4, -4, -4 and 4, so they cross; segments that
// touch at an end or lie on one line do not.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
    float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Ear clipping of a simple counter-clockwise polygon; empty when it fails.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& poly) {
    // `left` holds the corners not yet cut off, as indices into `poly`, so the triangles refer to
    // the original points. A polygon of n corners gives n - 2 triangles: 5 corners, 9 indices.
    std::vector<uint32_t> left(poly.size()), out;
    for (size_t i = 0; i < poly.size(); ++i) left[i] = uint32_t(i);
    // Each turn of the loop either removes a corner or returns, so this bound is only a backstop.
    size_t guard = poly.size() * poly.size() + 8;
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero when i is 0.
            uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                     ic = left[(i + 1) % left.size()];
            Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross2(b - a, c - b) <= 0) continue;  // reflex or flat corner
            bool inside = false;
            for (uint32_t other : left)
                if (other != ia && other != ib && other != ic && PointInTriangle(poly[other], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + long(i));
            clipped = true;
            // The search starts again from the front, because removing a corner changes the angles
            // at both of its neighbours.
            break;
        }
        // With no ear left the triangles found so far are dropped too, so the caller never gets a
        // partly filled cap.
        if (!clipped) return {};
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace

// Texture coordinates are in units of length, not 0 to 1: on a box of 2 x 1 x 3 the front face
// runs to (2, 1), so a repeating texture keeps its scale on boxes of any size.
MeshData Box(Vector3 size) {
    MeshData m;
    Vector3 h = size * 0.5f;
    // Each face seen from outside, corners in clockwise order as the left-handed space draws them.
    Quad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1},
         {size.x, size.y});
    Quad(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1},
         {size.x, size.y});
    Quad(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0},
         {size.z, size.y});
    Quad(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0},
         {size.z, size.y});
    Quad(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0},
         {size.x, size.z});
    Quad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0},
         {size.x, size.z});
    return m;
}

MeshData RoundedBox(Vector3 size, float radius, int segments) {
    // A radius above half the shortest side would make `inner` negative and turn the corners
    // inside out.
    radius = Mathf::Clamp(radius, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
    segments = std::max(1, segments);
    if (radius <= 0) return Box(size);
    // A sphere of the corner radius cut into eight octants, each moved out to its corner of the inner
    // box; the quads that bridge the cuts are the flat faces and keep the octants' normals.
    Vector3 inner = size * 0.5f - Vector3{radius, radius, radius};
    MeshData m;
    // Every quadrant has its own first and last column, and each hemisphere its own equator row.
    // With 4 segments that makes 20 columns and 10 rows.
    int perQuadrant = segments + 1, cols = 4 * perQuadrant, rows = 2 * (segments + 1);
    for (int row = 0; row < rows; ++row) {
        int hemi = row / (segments + 1), step = row % (segments + 1);
        // With 4 segments, rows 0 to 4 go from -90 degrees to 0 and rows 5 to 9 from 0 to 90. Rows
        // 4 and 5 share the pitch 0 but sit at -inner.y and +inner.y, so the band between them is
        // the upright wall.
        float pitch = 0.5f * Mathf::Pi * (float(hemi) + float(step) / float(segments) - 1.0f);
        for (int col = 0; col < cols; ++col) {
            int q = col / perQuadrant, s = col % perQuadrant;
            float yaw = 0.5f * Mathf::Pi * (float(q) + float(s) / float(segments));
            Vector3 n{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
            // Yaw quadrants: 0 -> +x +z, 1 -> +x -z, 2 -> -x -z, 3 -> -x +z.
            Vector3 corner{q < 2 ? inner.x : -inner.x, hemi ? inner.y : -inner.y,
                           (q == 0 || q == 3) ? inner.z : -inner.z};
            m.Add(corner + n * radius, n, {float(col) / float(cols - 1), float(row) / float(rows - 1)});
        }
    }
    // The column wraps here instead of being stored twice as in Grid; the last band joins quadrant
    // 3 back to quadrant 0 and forms the flat +z face.
    auto at = [&](int col, int row) { return uint32_t(row * cols + (col % cols)); };
    for (int row = 0; row + 1 < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            m.Triangle(at(col, row), at(col + 1, row + 1), at(col, row + 1));
            m.Triangle(at(col, row), at(col + 1, row), at(col + 1, row + 1));
        }
    // The vertices of a pole row gather at the four inner corners, not in one point, so removing
    // the empty triangles leaves a rectangular hole at each end. The two quads below fill exactly
    // that rectangle.
    DropDegenerate(m);  // then close the flat top and bottom
    Vector3 h = size * 0.5f;
    Quad(m, {-inner.x, h.y, -inner.z}, {-inner.x, h.y, inner.z}, {inner.x, h.y, inner.z},
         {inner.x, h.y, -inner.z}, {0, 1, 0}, {size.x, size.z});
    Quad(m, {-inner.x, -h.y, inner.z}, {-inner.x, -h.y, -inner.z}, {inner.x, -h.y, -inner.z},
         {inner.x, -h.y, inner.z}, {0, -1, 0}, {size.x, size.z});
    return m;
}

MeshData Sphere(float radius, int segments, int rings) {
    // Three segments and two rings are the least that still enclose a volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    MeshData m;
    auto dir = [](float u, float v) {
        float yaw = kTau * u, pitch = Mathf::Pi * (v - 0.5f);
        return Vector3{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    };
    // On a sphere around the origin the direction is also the normal, so `dir` serves for both.
    Grid(
        m, segments, rings, [&](float u, float v) { return dir(u, v) * radius; }, dir);
    // Each pole loses one triangle per segment: 16 segments and 8 rings start with 256 triangles
    // and keep 224.
    DropDegenerate(m);
    return m;
}

// `height` is the whole length including both caps.
MeshData Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // Half of the straight part: radius 0.5 and height 2 give 0.5. When the height is no more than
    // the diameter this is 0 and the result is a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    MeshData m;
    // Rings of the lower cap, the straight part and the upper cap on one grid.
    int rows = 2 * rings + 1;
    auto pitchOf = [&](int r) {
        // The equator is used twice, for the top of the lower cap and the bottom of the upper one.
        // With 4 rings, rows 4 and 5 both have pitch 0 and differ only in y, and row 9 ends at 90
        // degrees.
        int rr = r <= rings ? r : r - 1;
        return Mathf::Pi * (float(rr) / float(2 * rings) - 0.5f);
    };
    auto base = uint32_t(m.positions.size());
    for (int r = 0; r <= rows; ++r) {
        float pitch = pitchOf(r), y = r <= rings ? -half : half;
        for (int c = 0; c <= segments; ++c) {
            float yaw = kTau * float(c) / float(segments);
            Vector3 n{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
            m.Add(n * radius + Vector3{0, y, 0}, n, {float(c) / float(segments), float(r) / float(rows)});
        }
    }
    auto cols = uint32_t(segments + 1);
    for (uint32_t r = 0; r < uint32_t(rows); ++r)
        for (uint32_t c = 0; c < uint32_t(segments); ++c) {
            uint32_t a = base + r * cols + c, b = a + cols;
            m.Triangle(a, b + 1, b);
            m.Triangle(a, a + 1, b + 1);
        }
    // Besides the poles this removes the middle band when the straight part has no length.
    DropDegenerate(m);
    return m;
}

MeshData Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    float h = height * 0.5f;
    MeshData m;
    // The side's normals are horizontal and the discs bring their own rim vertices, so the
    // lighting breaks sharply at both rims.
    Grid(
        m, segments, 1,
        [&](float u, float v) {
            return Vector3{std::sin(kTau * u) * radius, -h + v * height, std::cos(kTau * u) * radius};
        },
        [&](float u, float) {
            return Vector3{std::sin(kTau * u), 0, std::cos(kTau * u)};
        });
    Disc(m, radius, h, segments, true);
    Disc(m, radius, -h, segments, false);
    return m;
}

MeshData Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    float h = height * 0.5f;
    // The side normal must be perpendicular to a line from the rim to the tip. With radius 1 and
    // height 2 that line goes 1 inward and 2 up, and the normal (1 outward, 0.5 up) gives -1 + 1 =
    // 0. The lower limit avoids dividing by a height of zero.
    float slope = radius / std::max(height, 1e-6f);
    MeshData m;
    Grid(
        m, segments, 1,
        [&](float u, float v) {
            float r = radius * (1 - v);
            return Vector3{std::sin(kTau * u) * r, -h + v * height, std::cos(kTau * u) * r};
        },
        [&](float u, float) {
            return Unit({std::sin(kTau * u), slope, std::cos(kTau * u)});
        });
    // The top row meets in the tip, so half of the side's triangles have no area. The tip still
    // has one vertex per column, each with its own normal, which keeps the shading round.
    DropDegenerate(m);
    Disc(m, radius, -h, segments, false);
    return m;
}

MeshData Wedge(Vector3 size) {
    MeshData m;
    Vector3 h = size * 0.5f;
    // The ramp falls from the top edge at -z to the bottom edge at +z, so its normal swaps height
    // and depth: a height of 3 and a depth of 4 give (0, 0.8, 0.6).
    Vector3 slope = Unit({0, size.z, size.y});
    Quad(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1},
         {size.x, size.y});
    Quad(m, {-h.x, h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, -h.z}, slope,
         {size.x, size.z});
    Quad(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0},
         {size.x, size.z});
    uint32_t i = m.Add({-h.x, -h.y, -h.z}, {-1, 0, 0}, {0, 0});
    m.Add({-h.x, -h.y, h.z}, {-1, 0, 0}, {1, 0});
    m.Add({-h.x, h.y, -h.z}, {-1, 0, 0}, {0, 1});
    m.Triangle(i, i + 1, i + 2);
    // The two side triangles list their corners in mirrored order, so that both face outward.
    // There is no face at +z, where the ramp meets the floor in an edge.
    i = m.Add({h.x, -h.y, -h.z}, {1, 0, 0}, {0, 0});
    m.Add({h.x, h.y, -h.z}, {1, 0, 0}, {0, 1});
    m.Add({h.x, -h.y, h.z}, {1, 0, 0}, {1, 0});
    m.Triangle(i, i + 1, i + 2);
    return m;
}

MeshData Torus(float radius, float tube, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    MeshData m;
    auto normal = [](float u, float v) {
        float a = kTau * u, b = kTau * v;
        return Vector3{std::cos(b) * std::sin(a), std::sin(b), std::cos(b) * std::cos(a)};
    };
    Grid(
        m, segments, sides,
        [&](float u, float v) {
            float a = kTau * u;
            return Vector3{std::sin(a) * radius, 0, std::cos(a) * radius} + normal(u, v) * tube;
        },
        normal);
    return m;
}

MeshData Extrude(const std::vector<Vector2>& outline, float depth) {
    std::vector<Vector2> poly = outline;
    // An outline may repeat its first point to close itself; kept, that point would make an edge
    // of zero length.
    if (poly.size() >= 2 && poly.front() == poly.back()) poly.pop_back();
    if (poly.size() < 3) return {};
    float area = 0;
    // The sum is twice the signed area, and its sign tells the winding. Outlines without area are
    // refused, and clockwise ones are reversed because both Triangulate and the side normals rely
    // on counter-clockwise order.
    for (size_t i = 0; i < poly.size(); ++i) area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
    if (std::fabs(area) < 1e-9f) return {};
    if (area < 0) std::reverse(poly.begin(), poly.end());
    // Compares each pair of edges that are not neighbours, so the cost grows with the square of
    // the corner count. Starting at i + 2 skips the next edge, and the test below skips the first
    // and last edges, which share a corner.
    for (size_t i = 0; i < poly.size(); ++i)
        for (size_t j = i + 2; j < poly.size(); ++j) {
            if (i == 0 && j == poly.size() - 1) continue;
            if (SegmentsCross(poly[i], poly[i + 1], poly[j], poly[(j + 1) % poly.size()])) return {};
        }
    std::vector<uint32_t> tris = Triangulate(poly);
    if (tris.empty()) return {};
    MeshData m;
    float h = depth * 0.5f;
    // Front cap faces -z, back cap +z; the outline runs counter-clockwise seen from -z.
    for (int side = 0; side < 2; ++side) {
        float z = side == 0 ? -h : h;
        auto base = uint32_t(m.positions.size());
        for (auto p : poly) m.Add({p.x, p.y, z}, {0, 0, side == 0 ? -1.0f : 1.0f}, p);
        // The triangles are counter-clockwise in x and y, which is the back side when seen from
        // -z, so the front cap swaps two corners.
        for (size_t i = 0; i < tris.size(); i += 3) {
            if (side == 0)
                m.Triangle(base + tris[i], base + tris[i + 2], base + tris[i + 1]);
            else
                m.Triangle(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
        }
    }
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        Vector2 d = b - a;
        // With counter-clockwise order the outside is to the right of each edge: an edge along +x,
        // the bottom of the outline, gets the normal (0, -1, 0).
        Vector3 n = Unit({d.y, -d.x, 0});
        float length = d.Length();
        Quad(m, {a.x, a.y, h}, {a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, n, {length, depth});
    }
    return m;
}

MeshData HeightField(const std::vector<float>& heights, int columns, int rows, Vector3 size) {
    // Two samples each way are needed because the spacing divides by one less than the count. The
    // product is taken in size_t so that large grids do not overflow an int; surplus heights are
    // ignored.
    if (columns < 2 || rows < 2 || heights.size() < size_t(columns) * size_t(rows)) return {};
    MeshData m;
    auto height = [&](int c, int r) {
        // The normals ask for neighbours beyond the border, and clamping keeps those reads inside
        // the array.
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        float v = heights[size_t(r) * size_t(columns) + size_t(c)];
        // Heights are scaled by size.y, and a NaN or infinite sample becomes 0 so it cannot spoil
        // the normals around it.
        return std::isfinite(v) ? v * size.y : 0.0f;
    };
    float dx = size.x / float(columns - 1), dz = size.z / float(rows - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The slope is taken across both neighbours as left minus right, so the normal leans
            // downhill: with dx = 1, 0 on the left and 2 on the right give x = -1 before scaling
            // to length 1.
            Vector3 n = Unit({(height(c - 1, r) - height(c + 1, r)) / (2 * dx), 1,
                              (height(c, r - 1) - height(c, r + 1)) / (2 * dz)});
            m.Add({-0.5f * size.x + float(c) * dx, height(c, r), -0.5f * size.z + float(r) * dz}, n,
                  {float(c) / float(columns - 1), float(r) / float(rows - 1)});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Cells share their corner vertices, one per sample, so the surface is shaded
            // smoothly. Row r + 1 lies toward +z, and this order faces the triangles up.
            auto a = uint32_t(r * columns + c), b = a + uint32_t(columns);
            m.Triangle(a, b, b + 1);
            m.Triangle(a, b + 1, a + 1);
        }
    return m;
}

}  // namespace vantrel::Shapes
