/*
 * Walks an object along corners from the scene's NavMesh. SetDestination() stores the path, and
 * OnUpdate() spends each frame's travel distance on it, then writes position and rotation to the
 * transform. While path_ is not empty, next_ is a valid index into it between updates; the path is
 * cleared once the last corner is reached.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void NavMeshAgent::Describe(Type<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.State("isStopped", &NavMeshAgent::stopped_);
}

bool NavMeshAgent::SetDestination(Vector3 destination) {
    auto path = NavMesh::Current().FindPath(GetTransform().Position(), destination);
    // A failed request keeps the old path and destination.
    if (path.empty()) return false;
    destination_ = destination;
    path_ = std::move(path);
    // Corner 0 is the start itself, so walking begins at corner 1 unless it is the only one.
    next_ = path_.size() > 1 ? 1 : 0;
    return true;
}

float NavMeshAgent::RemainingDistance() const {
    if (path_.empty()) return 0;
    float total = Vector3::Distance(GetTransform().Position(), path_[next_]);
    for (size_t i = next_ + 1; i < path_.size(); ++i) total += Vector3::Distance(path_[i - 1], path_[i]);
    return total;
}

void NavMeshAgent::OnUpdate() {
    // Reset first, so that a stopped or idle agent reports no velocity.
    velocity_ = {};
    if (stopped_ || path_.empty()) return;
    float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    Vector3 position = t.Position();
    float budget = std::max(speed, 0.0f) * dt;
    Vector3 start = position;
    while (budget > 0 && next_ < path_.size()) {
        if (RemainingDistance() <= stoppingDistance) break;
        Vector3 to = path_[next_] - position;
        float d = to.Length();
        // What is left after a corner goes into the next stretch: at speed 3.5 and a 0.1 s frame
        // the budget is 0.35 m, and a corner 0.1 m away leaves 0.25 m. Past this branch d is above
        // zero, so the division below holds.
        if (d <= budget) {
            position = path_[next_];
            budget -= d;
            ++next_;
            continue;
        }
        position += to * (budget / d);
        budget = 0;
    }
    if (next_ >= path_.size()) path_.clear();
    velocity_ = dt > 0 ? (position - start) / dt : Vector3();
    // Height is dropped so the agent stays upright on slopes; the length check avoids facing along
    // a zero vector.
    Vector3 flat(velocity_.x, 0, velocity_.z);
    if (flat.Length() > 1e-4f) {
        Quaternion facing = Quaternion::LookRotation(flat);
        t.SetRotation(Quaternion::RotateTowards(t.Rotation(), facing, angularSpeed * dt));
    }
    t.SetPosition(position);
}

}  // namespace vantrel
