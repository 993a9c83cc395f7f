/*
 * Drives texture offsets, scales and rotations of map objects from the frame time, the time since
 * the level loaded, or the pose of other transforms. The components work independently, and
 * several fall back to their own transform or renderer when no target is set. The sheet animation
 * is the exception: its instances share a static list, through which the first one to start
 * chooses which instances drive the named materials. Rotations that must survive other updates are
 * written in the late pass.
 */
#include "game/world/SceneAnimators.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void MaterialOffsetAnimation::Describe(Type<MaterialOffsetAnimation>& type) {
    type.Field("SpeedVector", &MaterialOffsetAnimation::SpeedVector);
    type.Field("Render", &MaterialOffsetAnimation::Render);
    type.State("OffsetUV", &MaterialOffsetAnimation::OffsetUV);
}

// Without listed renderers the object's own one is used. Scrolling starts from the offset the
// first renderer's shared material already has, so the texture does not jump on the first update.
void MaterialOffsetAnimation::OnAwake() {
    if (Render.empty())
        if (auto* own = GetComponent<MeshRenderer>()) Render.emplace_back(own);
    if (!Render.empty() && Render[0])
        if (const auto& shared = Render[0]->SharedMaterial()) OffsetUV = shared->TextureOffset();
}

void MaterialOffsetAnimation::OnUpdate() {
    OffsetUV = OffsetUV + SpeedVector * Time::DeltaTime();
    for (const Ref<MeshRenderer>& r : Render)
        if (r) r->GetMaterial().SetTextureOffset(OffsetUV);
}

void ScaleAnimation::Describe(Type<ScaleAnimation>& type) {
    type.Field("TRForScale", &ScaleAnimation::TRForScale);
    type.Field("maxValue", &ScaleAnimation::maxValue);
}

// With maxValue 1.13 the factor is 1 at 30 s, 1.05 at 63 s and stays at 1.13 from 67.8 s on. The
// upper limit is applied last, so a maxValue below 1 wins over the floor of 1.
float ScaleAnimation::FactorAt(float seconds) const {
    return std::min(maxValue, std::max(1.0f, seconds / 60.0f));
}

void ScaleAnimation::OnUpdate() {
    Transform* target = TRForScale ? TRForScale.Get() : &GetTransform();
    // The factor replaces the local scale and is not multiplied into it, so repeated updates do
    // not compound.
    target->SetLocalScale(one * FactorAt(Time::TimeSinceLevelLoad()));
}

void FaceToCamera::Describe(Type<FaceToCamera>& type) {
    type.Field("tr", &FaceToCamera::tr);
    type.Field("Lock", &FaceToCamera::Lock);
    type.State("rotation", &FaceToCamera::rotation);
}

void FaceToCamera::OnLateUpdate() {
    Camera* main = Camera::Main();
    if (!main) return;
    Transform* target = tr ? tr.Get() : &GetTransform();
    target->LookAt(main->GetTransform().Position());
    Vector3 angles = target->EulerAngles();
    // LookAt sets the full rotation first, and the chosen angle is then zeroed in world Euler
    // angles. Without a lock the angles are just recorded, not written back.
    if (Lock == LockDirection::LockY) angles.y = 0;
    if (Lock == LockDirection::LockX) angles.x = 0;
    if (Lock != LockDirection::None) target->SetEulerAngles(angles);
    rotation = angles;
}

void StaticPosition::Describe(Type<StaticPosition>& type) {
    type.Field("tr", &StaticPosition::tr);
}

void StaticPosition::OnUpdate() {
    (tr ? tr.Get() : &GetTransform())->SetRotation(identity);
}

// Repeats the write of OnUpdate, so a parent turned by a later update in the same frame does not
// show.
void StaticPosition::OnLateUpdate() {
    (tr ? tr.Get() : &GetTransform())->SetRotation(identity);
}

void RotationTest::Describe(Type<RotationTest>& type) {
    type.Field("MyTransform", &RotationTest::MyTransform);
    type.Field("Parrent", &RotationTest::Parrent).Required();
    type.Field("StaticParrent", &RotationTest::StaticParrent).Required();
}

void RotationTest::OnUpdate() {
    if (!Parrent || !StaticParrent) return;
    ParrentDir = Parrent->Forward();
    StaticDir = StaticParrent->Forward();
    // With the heights dropped, the rotation between the two directions is a turn about the
    // vertical axis. It is set outright, so nothing accumulates between frames.
    ParrentDir.y = 0;
    StaticDir.y = 0;
    Transform* target = MyTransform ? MyTransform.Get() : &GetTransform();
    target->SetRotation(Quaternion::FromToRotation(StaticDir, ParrentDir));
}

// Texture sheets -------------------------------------------------------------------------------------

void MaterialAnimation::Describe(Type<MaterialAnimation>& type) {
    type.Field("_uvTieX", &MaterialAnimation::_uvTieX);
    type.Field("_uvTieY", &MaterialAnimation::_uvTieY);
    type.Field("_fps", &MaterialAnimation::_fps);
    type.Field("material", &MaterialAnimation::material).Required();
    type.State("_lastIndex", &MaterialAnimation::_lastIndex);
    type.State("PriorityToken", &MaterialAnimation::PriorityToken);
    type.State("PriorityReady", &MaterialAnimation::PriorityReady);
}

void MaterialAnimation::OnStart() {
    // Starts follow every creation of the scene, so the first one to start sees all its sheets.
    if (!PriorityReady) {
        AnimationList.clear();
        for (MaterialAnimation* a : Runtime::Get().FindAll<MaterialAnimation>(true))
            AnimationList.emplace_back(a);
        // For sheets on materials A, A and B, the first A and B get the token, while the second A
        // is marked ready without it and disables itself in its own start.
        for (size_t i = 0; i < AnimationList.size(); ++i) {
            MaterialAnimation* a = AnimationList[i].Get();
            if (!a || a->PriorityReady) continue;
            a->PriorityToken = a->PriorityReady = true;
            for (size_t j = i + 1; j < AnimationList.size(); ++j) {
                MaterialAnimation* b = AnimationList[j].Get();
                if (b && !b->PriorityReady && b->material == a->material) b->PriorityReady = true;
            }
        }
    }
    if (!PriorityToken) {
        SetEnabled(false);
        return;
    }
    // Both counts serve as divisors here and in FrameOffset and ShowAt, so zero or negative
    // settings become 1.
    _uvTieX = std::max(_uvTieX, 1);
    _uvTieY = std::max(_uvTieY, 1);
    _size = {1.0f / float(_uvTieX), 1.0f / float(_uvTieY)};
    MeshRenderer::NamedMaterial(material)->SetTextureScale(_size);
}

// Texture v runs upward, hence the subtraction from 1. On a sheet of 4 by 2, frame 5 is column 1
// of row 1, which gives the offset (0.25, 0).
Vector2 MaterialAnimation::FrameOffset(int index) const {
    const int column = index % _uvTieX;
    const int row = index / _uvTieX;  // rows hold _uvTieX frames each, also on a sheet that is not square
    return {_size.x * float(column), 1.0f - _size.y - _size.y * float(row)};
}

void MaterialAnimation::ShowAt(float seconds) {
    // At 10 frames per second on 8 frames, 1.35 s gives 13, which wraps to frame 5. The start
    // value -1 of _lastIndex matches no frame, so the first one is written too.
    const int index = static_cast<int>(seconds * _fps) % (_uvTieX * _uvTieY);
    if (index == _lastIndex) return;
    MeshRenderer::NamedMaterial(material)->SetTextureOffset(FrameOffset(index));
    _lastIndex = index;
}

void MaterialAnimation::OnUpdate() {
    ShowAt(Time::TimeSinceLevelLoad());
}

}  // namespace vantrel
