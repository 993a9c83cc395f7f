/*
 * Turns a pointer drag into a horizontal stroke vector, shown as an arrow with a power colour. In
 * each late update a ray finds the point under the pointer; a press inside the circle around the
 * ball starts the drag, and pulling out of the circle turns and sizes the arrow. The vector is
 * read back from the world position of DirectionHead, so power and colour follow where the head
 * was placed. Letting go outside the circle stores the vector in LastFrame_AttackVector and raises
 * LastFrame_Attack.
 */
#include "game/golf/Golf_Ball_Direction.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/golf/GolfSettings.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/Golf_Camera_Controller.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

const std::vector<RecordMember<GolfGradient::Key>>& GolfGradient::Key::Members() {
    static const std::vector<RecordMember<Key>> members = {
        Member("Position", &Key::Position),
        Member("Value", &Key::Value),
    };
    return members;
}

const std::vector<RecordMember<GolfGradient>>& GolfGradient::Members() {
    static const std::vector<RecordMember<GolfGradient>> members = {Member("Keys", &GolfGradient::Keys)};
    return members;
}

// Without keys the result is white, and outside the key range the nearest end key holds. With keys
// at 0 and 0.5, t = 0.2 gives k = 0.4 between them. Keys must be sorted, because the first one at
// or above t ends the search.
Color GolfGradient::Evaluate(float t) const {
    if (Keys.empty()) return {1, 1, 1, 1};
    if (t <= Keys.front().Position) return Keys.front().Value;
    for (std::size_t i = 1; i < Keys.size(); ++i)
        if (t <= Keys[i].Position) {
            const float span = Keys[i].Position - Keys[i - 1].Position;
            const float k = span > 0 ? (t - Keys[i - 1].Position) / span : 1;
            return Color::Lerp(Keys[i - 1].Value, Keys[i].Value, k);
        }
    return Keys.back().Value;
}

void Golf_Ball_Direction::Describe(Type<Golf_Ball_Direction>& type) {
    type.Field("MainTransform", &Golf_Ball_Direction::MainTransform);
    type.Field("CastCamera", &Golf_Ball_Direction::CastCamera);
    type.Field("Center", &Golf_Ball_Direction::Center);
    type.Field("RotationCenter", &Golf_Ball_Direction::RotationCenter);
    type.Field("DirectionLine", &Golf_Ball_Direction::DirectionLine);
    type.Field("DirectionHead", &Golf_Ball_Direction::DirectionHead);
    type.Field("All", &Golf_Ball_Direction::All);
    type.Field("Mask", &Golf_Ball_Direction::Mask);
    type.Field("Controller", &Golf_Ball_Direction::Controller);
    type.Field("Camera_Controller", &Golf_Ball_Direction::Camera_Controller);
    type.Field("DirectionColorCurve", &Golf_Ball_Direction::DirectionColorCurve);
    type.Field("RenderList", &Golf_Ball_Direction::RenderList);
    type.Field("MaxDistance", &Golf_Ball_Direction::MaxDistance);
    type.Field("MaxXScale", &Golf_Ball_Direction::MaxXScale);
    type.Field("MinXScale", &Golf_Ball_Direction::MinXScale);
    type.Field("DistanceConst", &Golf_Ball_Direction::DistanceConst);
    type.State("Distance", &Golf_Ball_Direction::Distance);
    type.State("HasDirection", &Golf_Ball_Direction::HasDirection);
    type.State("LastFrame_BallDown", &Golf_Ball_Direction::LastFrame_BallDown);
    type.State("LastFrame_Attack", &Golf_Ball_Direction::LastFrame_Attack);
    type.State("fullStrength", &Golf_Ball_Direction::fullStrength);
    type.State("DirectionForceVector", &Golf_Ball_Direction::DirectionForceVector);
}

// The head sits 0.125 short of Distance, so that amount is added back: with unscaled parents and
// MaxDistance 5, a full pull has length 4.875 and gives 1. A zero vector means no aim and gives 0,
// not 0.025.
float Golf_Ball_Direction::ForceProgress() const {
    const float l = DirectionForceVector.Length();
    return l > 0 ? (l + 0.125f) / MaxDistance : 0;
}

bool Golf_Ball_Direction::DirectionActiveNaw() const {
    return Controller && Controller->EnableInput;
}

float Golf_Ball_Direction::GetCircleBallDistance() const {
    return Camera_Controller ? Camera_Controller->ZoomPower() : 1;
}

// Only x and z of the target count, so the result keeps the height of position.
Vector3 Golf_Ball_Direction::GetProjected(Vector3 position, Vector3 target, float distance) {
    const Vector3 flat{target.x - position.x, 0, target.z - position.z};
    return position + flat.Normalized() * distance;
}

Vector2 Golf_Ball_Direction::GetProjected(Vector2 position, Vector2 target, float distance) {
    return position + (target - position).Normalized() * distance;
}

// Power grows with the square of the drag: with MouseRadius 250 and MaxDistance 5, 125 pixels give
// 1.25 and 250 or more give 5. MaxDistance must be at least 0.1 and MouseRadius at least 0.05, or
// std::clamp gets crossed bounds.
float Golf_Ball_Direction::DistanceForDrag(float pixels) const {
    const float n = std::clamp(pixels, 0.05f, MouseRadius) / MouseRadius;
    return std::clamp(MaxDistance * n * n, 0.1f, MaxDistance);
}

void Golf_Ball_Direction::OnAwake() {
    // Scaling by height keeps the same share of the screen for a full pull: 1080 pixels give 375.
    // A height of 0 counts as 720.
    const float h = Input::Get().ScreenSize().y;
    MouseRadius = (h > 0 ? h : 720.0f) * 250.0f / 720.0f;
}

void Golf_Ball_Direction::OnStart() {
    auto* view = Owner().GetComponentInParent<VantrelSyncView>();
    // A ball with no sync view above it counts as the player's own.
    const bool mine = !view || view->IsMine();
    SetEnabled(mine);
    if (All) All->SetActive(false);
}

void Golf_Ball_Direction::ShowAll(bool shown) {
    if (All && All->ActiveSelf() != shown) All->SetActive(shown);
}

void Golf_Ball_Direction::OnUpdate() {
    if (MainTransform) MainTransform->SetRotation(Quaternion::Identity());
}

float Golf_Ball_Direction::CameraYaw() const {
    Golf_Camera_Controller* cam = Golf_Camera_Controller::instance.Get();
    // Yaw in degrees. The camera controller's transform goes before CastCamera, and with neither
    // the aim is not turned.
    if (cam && cam->CameraTransform) return cam->CameraTransform->EulerAngles().y;
    return CastCamera ? CastCamera->GetTransform().EulerAngles().y : 0;
}

void Golf_Ball_Direction::OnLateUpdate() {
    // The settings keep no value, so the press on the ball is the only mode that runs.
    if (GolfSettings::LineEnableType() == Golf_ForceLineEnableType::PressOnTheBall) PressOnTheBall();
}

void Golf_Ball_Direction::PressOnTheBall() {
    Input& input = Input::Get();
    const Vector2 pointer = input.MousePosition();
    Camera* camera = CastCamera ? CastCamera.Get() : Camera::Main();
    std::optional<PhysicsHit> hit;
    if (camera) {
        const Ray ray = camera->ScreenPointToRay(pointer);
        hit = PhysicsModule::Get().Raycast(ray.origin, ray.direction, 1000, Mask);
    }
    // When the ray hits nothing in Mask, the press is dropped too, so a drag that leaves the
    // course ends without a stroke.
    if (!hit) {
        HasDirection = false;
        LastFrame_BallDown = false;
    } else {
        // Read again every frame, so switching EnableInput off during a drag cancels it.
        HasDirection = DirectionActiveNaw();
        if (!HasDirection) LastFrame_BallDown = false;
    }
    // This is provisional: the check on aiming at the end hides the arrow again.
    ShowAll(hit && DirectionActiveNaw());

    if (MainTransform) MainTransform->SetRotation(Quaternion::Identity());
    hitPoint = hit ? hit->point : Vector3{};
    position = Center ? Center->Position() : GetTransform().Position();
    const float radius = GetCircleBallDistance();
    // Height is ignored, so a hit on the ground beside the ball is measured like one on its
    // surface.
    auto flatDistance = [&](Vector3 p) {
        const float dx = p.x - position.x, dz = p.z - position.z;
        return std::sqrt(dx * dx + dz * dz);
    };
    const bool inside = hit && flatDistance(hitPoint) < radius;
    const int touches = input.TouchCount();

    if (input.GetMouseButtonDown(0) && inside && touches == 1) {
        LastFrame_MousePosition = pointer;
        LastFrame_BallDown = true;
    }
    // Letting go inside the circle, a second finger or a pointer over the interface cancels the
    // drag. This must come before the release test below, which would otherwise take the same
    // button-up for a stroke.
    if ((inside && input.GetMouseButtonUp(0)) || touches > 1 || input.PointerOverInterface()) {
        // A cancel keeps the achievement flag of the last released stroke.
        LastFrame_BallDown = false;
        DirectionForceVector = {};
        HasDirection = false;
    }
    bool aiming = false;
    // DirectionForceVector still holds the aim of the previous frame here. It has to be copied
    // now, since this frame is no longer aiming and the vector is cleared further down.
    if (!input.GetMouseButton(0) && LastFrame_BallDown && HasDirection) {
        HasDirection = false;
        LastFrame_BallDown = false;
        LastFrame_Attack = true;
        LastFrame_AttackVector = DirectionForceVector;
        // With the default sizes this needs a Distance above 4.9, a drag of about 248 of 250
        // pixels.
        fullStrength = ForceProgress() > 0.98f;
    }
    if (HasDirection && LastFrame_BallDown) {
        // Moves the hit to the ball's height but keeps its full distance: a hit 0.3 to the side
        // and 0.4 below ends up 0.5 away, and that is compared with the radius.
        hitPoint = GetProjected(position, hitPoint, Vector3::Distance(position, hitPoint));
        if (flatDistance(hitPoint) > radius) {
            aiming = true;
            const float d = Vector2::Distance(pointer, LastFrame_MousePosition);
            Distance = DistanceForDrag(d);
            // The width uses the vector from the previous frame, so it starts at MinXScale, while
            // the length uses the new Distance: 1.25 gives 1.25 * 3 - 1 = 2.75.
            Scale = {std::max(MinXScale, DirectionForceVector.Length() / MaxDistance * MaxXScale), 1,
                     std::max(0.0f, Distance * DistanceConst - 1)};
            if (DirectionLine) DirectionLine->SetLocalScale(Scale);
            const Vector2 dir = (pointer - LastFrame_MousePosition).Normalized();
            // Forward negates the drag so that the ball leaves against the pull. For dir (0, -1) a
            // is 90 degrees, so angle becomes -90 + 90 plus the camera yaw; the other type gives
            // 180 plus the yaw.
            const float a = GolfSettings::ForceLineType() == Golf_ForceLineType::Forward
                                ? std::atan2(-dir.y, -dir.x)
                                : std::atan2(dir.y, dir.x);
            angle = a * -57.29578f + 90 + CameraYaw();
            if (RotationCenter) RotationCenter->SetLocalEulerAngles({0, angle, 0});
            if (DirectionHead) {
                DirectionHead->SetLocalPosition({0, 0, std::max(0.0f, Distance - 0.125f)});
                // The rotation and the head's local position must be set before this, as the
                // stroke is taken from the resulting world position. Clearing y keeps it
                // horizontal.
                DirectionForceVector = DirectionHead->Position() - position;
                DirectionForceVector.y = 0;
            }
        }
    }
    // Covers each way of not aiming, the release included, so no old vector reaches the next
    // frame.
    if (!aiming) {
        DirectionForceVector = {};
        ShowAll(false);
    }
    ResultColor = GetForceColor();
    for (const Ref<MeshRenderer>& r : RenderList)
        if (r) r->SetColor(ResultColor);
}

}  // namespace vantrel
