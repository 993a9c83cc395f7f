#pragma once
// An agent that walks its object over the navigation mesh to a destination.
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

/// Follows the shortest path at `speed`, turning toward where it goes; stops and resumes on request.
class NavMeshAgent : public Component {
public:
    static void Describe(Type<NavMeshAgent>& type);

    /// False when neither the agent nor the destination is near the mesh.
    bool SetDestination(Vector3 destination);
    Vector3 Destination() const { return destination_; }
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }
    bool IsStopped() const { return stopped_; }
    bool HasPath() const { return !path_.empty(); }
    float RemainingDistance() const;
    Vector3 Velocity() const { return velocity_; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

private:
    void OnUpdate() override;

    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    std::vector<Vector3> path_;
    size_t next_ = 0;
    Vector3 destination_;
    Vector3 velocity_;
    bool stopped_ = false;
};

}  // namespace vantrel
