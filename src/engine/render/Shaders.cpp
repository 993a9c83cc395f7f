/*
 * Holds the GLSL sources for lit meshes, sun shadow maps, the sky and widgets, and turns each pair
 * into a linked program. A public function picks the sources and any macros, Link inserts the
 * macros, Compile builds both stages, and the uniform locations are then read by name into a
 * ShaderProgram. A failure is logged and gives a program of 0 with every location at -1. Nothing
 * is cached here, so each call builds a new GL program that belongs to the caller, and a GL
 * context must be current.
 */
#include "engine/render/Shaders.h"

#include <string>

#include "base/Log.h"
#include "engine/render/Gl.h"

namespace vantrel {
namespace {

// Per-instance data follows the vertex: the model matrix in four columns and, in `instanceExtra.x`,
// the object's largest world size (the faint pattern shows only on large surfaces).
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
layout(location = 7) in vec4 instanceExtra;
uniform mat4 viewProjection;
uniform vec4 textureSt;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texcoord;
out float objectSize;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(mat3(model))) * normal;
    texcoord = uv * textureSt.xy + textureSt.zw;
    objectSize = instanceExtra.x;
    gl_Position = viewProjection * world;
}
)";

// The `unlit` uniform picks the path: above 1.5 is text, above 0.5 plain colour, otherwise full
// lighting. `sunDirection` points toward the sun, opposite to Environment::sunDirection. CASCADES
// must be defined in every variant, because GLSL ES rejects an undefined name in #if. With several
// cascades each owns a quadrant: cascade 3 gets the offset (0.5, 0.5), cascade 1 gets (0.5, 0).
// Outside all cascades `inside` is 0, so the point counts as lit. Fog follows a smooth curve: with
// a range of 40 to 220, a point at 130 metres has f = 0.5 and is half fog.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texcoord;
in float objectSize;
uniform vec3 cameraPosition;
uniform vec3 sunDirection;   // toward the sun
uniform vec3 sunColor;
uniform vec3 skyTop;
uniform vec3 skyHorizon;
uniform vec3 ground;
uniform vec3 fogColor;
uniform vec2 fogRange;       // start, end; end <= start turns fog off
uniform vec4 color;
uniform vec3 emission;
uniform float pattern;
uniform vec2 shadowParams;   // strength, texel size of the whole map
// One per cascade, nearest first; CASCADES is 0 without shadows, 1 for the whole map, 2 or 4 for a
// quadrant each.
uniform mat4 lightViewProjection[4];
uniform float unlit;
uniform vec4 pointLights[4];   // position, range
uniform vec3 pointColors[4];
uniform int pointCount;
uniform sampler2D mainTexture;
uniform sampler2DShadow shadowMap;
out vec4 fragColor;

// 1 where the point lies inside a cascade's map, `margin` from its edges, else 0.
float Inside(vec3 p, float margin) {
    vec4 edges = step(vec4(margin, margin, p.xy), vec4(p.xy, vec2(1.0 - margin)));
    return edges.x * edges.y * edges.z * edges.w * step(p.z, 1.0);
}

// The software rasteriser runs both sides of every branch, so the number of cascades is built into
// the program and the cascade is picked by arithmetic: four filtered samples at one place.
float Shadow(vec3 n) {
#if CASCADES == 0
    return 1.0;
#else
    float slope = 1.0 - clamp(dot(n, sunDirection), 0.0, 1.0);
    vec4 world = vec4(worldPosition, 1.0);
    vec3 p = (lightViewProjection[0] * world).xyz * 0.5 + 0.5;
    float cascade = 0.0;
#if CASCADES == 1
    float inside = Inside(p, 0.0);
#else
    // The filter reaches two texels: a point that close to the edge takes the next cascade.
    float margin = shadowParams.y * 6.0;
    vec3 p1 = (lightViewProjection[1] * world).xyz * 0.5 + 0.5;
#if CASCADES == 4
    vec3 p2 = (lightViewProjection[2] * world).xyz * 0.5 + 0.5;
    vec3 p3 = (lightViewProjection[3] * world).xyz * 0.5 + 0.5;
    float in2 = Inside(p2, margin), in3 = Inside(p3, margin);
#else
    vec3 p2 = p1, p3 = p1;
    float in2 = 0.0, in3 = 0.0;
#endif
    float in1 = Inside(p1, margin), in0 = Inside(p, margin);
    // The nearest cascade that holds the point wins: the farther ones are written first.
    vec3 chosen = mix(mix(mix(p3, p2, in2), p1, in1), p, in0);
    cascade = mix(mix(mix(3.0, 2.0, in2), 1.0, in1), 0.0, in0);
    float inside = max(max(in0, in1), max(in2, in3));
    p = chosen;
    p.xy = p.xy * 0.5 + vec2(mod(cascade, 2.0), floor(cascade * 0.5)) * 0.5;
#endif
    p.z -= (0.0015 + 0.004 * slope) * (1.0 + cascade);
    float sum = 0.0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            sum += texture(shadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * shadowParams.y * 2.0, p.z));
    return mix(1.0, sum / 4.0, shadowParams.x * inside);
#endif
}

// A faint two-scale grid in world space: speed and size can be read on wide floors and walls.
float Pattern(vec3 n) {
    vec3 a = abs(n);
    vec2 q = a.y > a.x && a.y > a.z ? worldPosition.xz : (a.x > a.z ? worldPosition.zy : worldPosition.xy);
    vec2 cell = floor(q);
    float checker = mod(cell.x + cell.y, 2.0);
    vec2 f = abs(fract(q / 4.0) - 0.5);
    vec2 w = fwidth(q / 4.0) * 1.5;
    float line = 1.0 - min(smoothstep(0.5 - w.x, 0.5, f.x) + smoothstep(0.5 - w.y, 0.5, f.y), 1.0);
    float large = smoothstep(3.0, 10.0, objectSize);
    return 1.0 - pattern * large * (0.035 * checker + 0.05 * (1.0 - line));
}

void main() {
    if (unlit > 1.5) {  // text: the glyph atlas holds coverage
        fragColor = vec4(color.rgb, color.a * texture(mainTexture, texcoord).r);
        return;
    }
    vec4 albedo = color * texture(mainTexture, texcoord);
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 rgb;
    if (unlit > 0.5) {
        rgb = albedo.rgb;
    } else {
#ifdef CHEAP
        float diffuse = max(dot(n, sunDirection), 0.0);
        rgb = albedo.rgb * (sunColor * diffuse + mix(ground, skyTop, n.y * 0.5 + 0.5) * 0.55);
#else
        float diffuse = max(dot(n, sunDirection), 0.0);
        float shadow = diffuse > 0.0 ? Shadow(n) : 1.0;
        vec3 sky = mix(ground, skyTop, n.y * 0.5 + 0.5);
        vec3 view = normalize(cameraPosition - worldPosition);
        float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.15;
        vec3 h = normalize(view + sunDirection);
        float highlight = pow(max(dot(n, h), 0.0), 48.0) * 0.12 * shadow * step(0.0, diffuse);
        vec3 points = vec3(0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= pointCount) break;
            vec3 d = pointLights[i].xyz - worldPosition;
            float fall = clamp(1.0 - length(d) / pointLights[i].w, 0.0, 1.0);
            points += pointColors[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;
        }
        rgb = albedo.rgb * Pattern(n) * (sunColor * diffuse * shadow + sky * 0.55 + points) + sunColor * highlight
              + skyHorizon * rim;
#endif
    }
    rgb += emission;
    if (fogRange.y > fogRange.x) {
        float d = length(cameraPosition - worldPosition);
        float f = clamp((d - fogRange.x) / (fogRange.y - fogRange.x), 0.0, 1.0);
        rgb = mix(rgb, fogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

// Uses the same attribute locations as the lit vertex shader, 0 for the position and 3 to 6 for
// the model matrix, so one vertex and instance layout can feed both passes. Here `viewProjection`
// takes the light's matrix.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * mat4(model0, model1, model2, model3) * vec4(position, 1.0); }
)";

// OpenGL ES needs a fragment stage to link a program. This one writes no colour, as the depth of
// each fragment is stored without any shader code.
constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Makes one triangle that covers the whole screen from gl_VertexID alone, without vertex buffers:
// ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3). Depth is exactly the far plane, so over a
// depth buffer cleared to 1 the sky passes a less-or-equal test but not a strict less test.
constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds the view ray by taking the pixel back to the far plane and subtracting the camera
// position, so `cameraPosition` and the inverse matrix must come from the same view. Below the
// horizon the colour reaches `ground` once the ray's y is -0.25, about 14 degrees down. The power
// of 600 draws the small sun disc and the power of 12 the wide glow around it.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 ndc;
uniform mat4 inverseViewProjection;
uniform vec3 cameraPosition;
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform vec3 skyTop;
uniform vec3 skyHorizon;
uniform vec3 ground;
out vec4 fragColor;
void main() {
    vec4 far = inverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - cameraPosition);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(skyHorizon, skyTop, pow(clamp(up, 0.0, 1.0), 0.6))
                         : mix(skyHorizon, ground, clamp(-up * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, sunDirection), 0.0);
    sky += sunColor * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.18);
    fragColor = vec4(sky, 1.0);
}
)";

// Widgets: one program for panels (rounded, from the image texture) and glyphs (from the atlas), so
// a page of both needs no batch break. `shape` = (half width, half height, corner radius, mode).
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
layout(location = 3) in vec2 local;
layout(location = 4) in vec4 shape;
uniform vec2 screenSize;
out vec2 texcoord;
out vec4 vertexColor;
out vec2 localPosition;
out vec4 rectShape;
void main() {
    texcoord = uv;
    vertexColor = tint;
    localPosition = local;
    rectShape = shape;
    gl_Position = vec4(position.x / screenSize.x * 2.0 - 1.0, 1.0 - position.y / screenSize.y * 2.0, 0.0, 1.0);
}
)";

// Rounded corners come from the signed distance to the rounded rectangle, faded over one unit of
// `localPosition`. With half size (50, 20) and radius 8, the point (50, 0) has d = 0 and keeps
// half its alpha, while the corner (50, 20) has d of about 3.3 and vanishes. A radius of 0 skips
// this and leaves the edges hard. Glyphs take only their alpha from the atlas, in its red channel.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 texcoord;
in vec4 vertexColor;
in vec2 localPosition;
in vec4 rectShape;
uniform sampler2D mainTexture;
uniform sampler2D glyphAtlas;
out vec4 fragColor;
void main() {
    if (rectShape.w > 0.5) {
        fragColor = vec4(vertexColor.rgb, vertexColor.a * texture(glyphAtlas, texcoord).r);
        return;
    }
    vec4 c = vertexColor * texture(mainTexture, texcoord);
    float r = rectShape.z;
    if (r > 0.0) {
        vec2 q = abs(localPosition) - rectShape.xy + vec2(r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

// Returns 0 on failure, which GL never uses as the name of a shader, so Link can test the result
// directly.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    // The null length array tells GL that the source ends at its terminating zero.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed first, so the text is terminated even if the driver writes nothing; longer logs
        // are cut to fit.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Shader does not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Defines go right after the version line, which must come first.
std::string WithDefines(const char* source, const char* defines) {
    // For the sources above this puts the macros on the second line, so line numbers in the
    // driver's log are higher than in the literals by the number of inserted lines, two for the
    // cheap lit program.
    std::string s = source;
    size_t line = s.find('\n');
    return s.substr(0, line + 1) + defines + s.substr(line + 1);
}

// The same `defines` go into both stages. Success shows in a nonzero `program`.
ShaderProgram Link(const char* vertex, const char* fragment, const char* defines = "") {
    ShaderProgram p;
    // The strings are named locals because the pointers from c_str() must stay valid until both
    // Compile calls are done.
    std::string v = WithDefines(vertex, defines), f = WithDefines(fragment, defines);
    // Both stages are compiled before either is tested, so one run logs the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, v.c_str()), fs = Compile(GL_FRAGMENT_SHADER, f.c_str());
    if (!vs || !fs) return p;
    p.program = glCreateProgram();
    glAttachShader(p.program, vs);
    glAttachShader(p.program, fs);
    glLinkProgram(p.program);
    // An attached shader is only marked for deletion here; GL frees it when the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.program, sizeof log, nullptr, log);
        Log::Error("Shader program does not link: {}", log);
        glDeleteProgram(p.program);
        // Deleting the program does not clear the number, and a stale nonzero value would look
        // like success to the caller.
        p.program = 0;
        return p;
    }
    // A name that the program lacks, or that the driver removed as unused, gives -1, and the
    // glUniform calls ignore that location. That is why one struct can serve all four kinds of
    // program. The strings must match the GLSL spelling exactly, since a typing error also gives
    // -1 without any message.
    auto at = [&](const char* name) { return glGetUniformLocation(p.program, name); };
    p.viewProjection = at("viewProjection");
    // For an array the plain name gives the location of element 0, from which all four matrices
    // can be set in one call. The same holds for `pointLights` and `pointColors`.
    p.lightViewProjection = at("lightViewProjection");
    p.cameraPosition = at("cameraPosition");
    p.sunDirection = at("sunDirection");
    p.sunColor = at("sunColor");
    p.skyTop = at("skyTop");
    p.skyHorizon = at("skyHorizon");
    p.ground = at("ground");
    p.fogColor = at("fogColor");
    p.fogRange = at("fogRange");
    p.color = at("color");
    p.emission = at("emission");
    p.textureSt = at("textureSt");
    p.pattern = at("pattern");
    // Samplers start out on texture unit 0. `shadowMap` and `mainTexture` have different sampler
    // types, and GL refuses to draw while two types share a unit, so they need separate units
    // before the first draw.
    p.shadowMap = at("shadowMap");
    p.mainTexture = at("mainTexture");
    p.shadowParams = at("shadowParams");
    p.unlit = at("unlit");
    p.inverseViewProjection = at("inverseViewProjection");
    p.screenSize = at("screenSize");
    p.glyphAtlas = at("glyphAtlas");
    p.pointLights = at("pointLights");
    p.pointColors = at("pointColors");
    // The shader's loop stops at 4 whatever the count says, the same limit as
    // Environment::kMaxPointLights.
    p.pointCount = at("pointCount");
    return p;
}

}  // namespace

// The cascade count is fixed in the program text, so a change of that setting needs another
// program, not another uniform value.
ShaderProgram CompileLitProgram(bool cheap, int cascades) {
    // `cascades` is ignored here. CASCADES is still defined, since Shadow() is compiled even
    // though the cheap path never calls it.
    if (cheap) return Link(kLitVertex, kLitFragment, "#define CHEAP 1\n#define CASCADES 0\n");
    // Only 0, 1, 2 and 4 have their own meaning in the shader. A 3 would take the two-cascade
    // branch, so the caller has to turn it into 4 first.
    const std::string defines = "#define CASCADES " + std::to_string(cascades) + "\n";
    return Link(kLitVertex, kLitFragment, defines.c_str());
}
ShaderProgram CompileShadowProgram() {
    return Link(kShadowVertex, kShadowFragment);
}
ShaderProgram CompileSkyProgram() {
    return Link(kSkyVertex, kSkyFragment);
}
// `mainTexture` and `glyphAtlas` are both read by this program and need a texture unit each.
ShaderProgram CompileUiProgram() {
    return Link(kUiVertex, kUiFragment);
}

}  // namespace vantrel
