#pragma once
// The navigation mesh of a map, built from its static colliders, and paths over it.
#include <memory>
#include <optional>
#include <vector>

#include "base/Math.h"

namespace vantrel {

class PhysicsWorld;

/// How an agent fits the world; sizes in metres, the slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

/// Walkable surface as convex polygons; paths are lists of corners from start to end.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Triangles in world space (three indices each). False, with the old mesh gone, when nothing
    /// walkable came out.
    bool Build(const std::vector<float>& vertices, const std::vector<int>& triangles,
               const NavMeshSettings& settings);
    /// From the static solid colliders of a physics world.
    bool Build(const PhysicsWorld& world, const NavMeshSettings& settings, uint32_t layerMask = 0xffffffffu);
    bool Ready() const;
    /// The nearest point on the mesh within `reach` metres; none off the mesh.
    std::optional<Vector3> Nearest(Vector3 point, float reach = 2.0f) const;
    /// Corners of the shortest path; empty when there is none. It ends at the nearest reachable point.
    std::vector<Vector3> FindPath(Vector3 start, Vector3 end) const;

    /// The mesh of the running scene, used by agents. It is built from the scene's static colliders
    /// the first time a path or a point is asked of it after a scene load, once per scene, and dropped
    /// when the scene goes. Building it by hand replaces that scene's mesh.
    static NavMesh& Current();

private:
    friend class NavigationModule;
    /// Builds the running scene's mesh when this is that mesh and it has not been built yet.
    void BuildIfDue() const;

    struct Data;
    std::unique_ptr<Data> data_;
    bool scene_ = false;        // this is the running scene's mesh
    mutable bool due_ = false;  // the scene's mesh has yet to be built
};

}  // namespace vantrel
