/*
 * Trades picture detail for frame rate. LodController and TerrainOptimization feed one shared
 * frame time average and read it on their own timers; when the terrain's tests stay low, the
 * terrain takes its next grade and also asks the LodController, reached through its static
 * instance, to lower the shader cap. Other components work apart from that loop: they build detail
 * groups, refresh group bounds, switch lights by camera distance and set the detail bias. Lists
 * with a row per platform are matched against one constant when their component wakes or starts.
 */
#include "game/world/LodController.h"

#include <cmath>

#include "base/Log.h"
#include "engine/content/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Virtual.h"

namespace vantrel {

namespace {
// A list without a row for this platform falls back differently in each user: the terrain takes
// the first row, the generator takes none and the detail bias takes the last.
constexpr GamePlatform kRunning = GamePlatform::Android;
}

// Frame rate ------------------------------------------------------------------------------------------

int FrameRateWatch::Framerate() {
    // A forced rate is returned as it is, without the 1 that the measured path adds.
    if (forced_ > 0) return forced_;
    // A smoothed time of 1/60 s reads as 61, so a caller's test for less than 30 passes only when
    // the rounded rate is 28 or lower.
    return static_cast<int>(std::nearbyint(1.0f / smoothed_)) + 1;
}

void FrameRateWatch::Sample(float unscaledDelta) {
    const int64_t frame = Time::FrameCount();
    // More than one component samples in the same frame. Only the first call counts, or the
    // average would move faster with more of them in the scene.
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    // Moves the average a tenth of the way to the new time. From 16.7 ms, one frame of 100 ms
    // gives 25 ms, which reads as 41, so that hitch alone does not look like a low rate.
    smoothed_ += (unscaledDelta - smoothed_) * 0.1f;
    // Framerate divides by this value, so it has to stay above zero.
    if (smoothed_ <= 0) smoothed_ = 1e-4f;
}

// Shader level ------------------------------------------------------------------------------------------

void LodController::Describe(Type<LodController>& type) {
    type.Field("Shaders", &LodController::Shaders);
    type.State("LodValue", &LodController::LodValue);
    type.State("LowFPSCount", &LodController::LowFPSCount);
}

void LodController::OnAwake() {
    instance = this;
}

void LodController::OnStart() {
    LodValue = Preferences::GetInt("ShaderLOD", 0);
    SetLod();
    // At level 0 there is no step left to take, so no check is queued.
    if (LodValue != 0) CallAfter(5.0f, &LodController::CheckNewFramerate);
}

void LodController::OnUpdate() {
    FrameRateWatch::Sample(Time::UnscaledDeltaTime());
}

// The cap reaches the renderer only if Shaders lists Lit. The level is saved either way, so a step
// down made during play is what the next OnStart loads.
void LodController::SetLod() {
    // The game draws with one lit shader; its cheaper form is chosen by this cap.
    for (const std::string& shader : Shaders)
        if (shader == "Lit") Renderer::Get().Quality().maximumShaderLod = LodValue;
    Preferences::SetInt("ShaderLOD", LodValue);
}

void LodController::CheckNewFramerate() {
    if (FrameRateWatch::Framerate() < 20) ++LowFPSCount;
    if (LowFPSCount >= 3) {
        // GoDownGraphics takes 150 off, so starting from 150 lands on 0 in one step, whatever the
        // level was before.
        LodValue = 150;
        GoDownGraphics();
        LowFPSCount = 0;
    }
}

void LodController::GoDownGraphics() {
    if (LodValue <= 0) return;
    // Steps also come from TerrainOptimization, so a check may still be waiting here. Dropping it
    // first keeps the call queued below from becoming a second one.
    CancelAllCalls();
    // A level of 300 becomes 150 and is checked again in 10 s. The next step gives 0, queues
    // nothing, and later calls return at the top.
    LodValue -= 150;
    SetLod();
    if (LodValue > 0) CallAfter(10.0f, &LodController::CheckNewFramerate);
}

// Terrain grades ------------------------------------------------------------------------------------------

void TerrainSettings::Describe(Type<TerrainSettings>& type) {
    type.Field("DetailObjectDensity", &TerrainSettings::DetailObjectDensity);
    type.Field("DetailObjectDistance", &TerrainSettings::DetailObjectDistance);
    type.Field("TreeDistance", &TerrainSettings::TreeDistance);
    type.Field("BillboardStart", &TerrainSettings::BillboardStart);
    type.Field("BaseMapDistance", &TerrainSettings::BaseMapDistance);
}

void TerrainPlatformSettings::Describe(Type<TerrainPlatformSettings>& type) {
    type.Field("Platform", &TerrainPlatformSettings::Platform);
    type.Field("ActiveGrade", &TerrainPlatformSettings::ActiveGrade);
    type.Field("PixelError", &TerrainPlatformSettings::PixelError);
    type.Field("GradeList", &TerrainPlatformSettings::GradeList);
}

// An index outside the list, as with an empty GradeList, gives the default grade. That object is
// static, so the returned reference stays valid; a reference into GradeList lasts only until the
// list changes.
const TerrainSettings& TerrainPlatformSettings::Grade() const {
    static const TerrainSettings fallback;
    if (ActiveGrade < 0 || ActiveGrade >= static_cast<int>(GradeList.size())) return fallback;
    return GradeList[static_cast<size_t>(ActiveGrade)];
}

void TerrainOptimization::Describe(Type<TerrainOptimization>& type) {
    type.Field("t", &TerrainOptimization::t);
    type.Field("Settings", &TerrainOptimization::Settings);
    type.State("id", &TerrainOptimization::id);
    type.State("MaxOptimized", &TerrainOptimization::MaxOptimized);
    type.State("BadCount", &TerrainOptimization::BadCount);
}

void TerrainOptimization::OnAwake() {
    if (!t) t = GetComponent<Terrain>();
    SetEnabled(static_cast<bool>(t));
    // LastTime holds the moment after which the next test may run, not the time of the last one.
    // The first 5 s are left out of the judgement.
    LastTime = Time::UnscaledTime() + 5;
    // Index 0 stays in use when no row matches. It is out of range for an empty Settings, which is
    // why ApplyGrade and CheckPerformance test for that before indexing.
    id = 0;
    for (size_t i = 0; i < Settings.size(); ++i)
        if (Settings[i].Platform == kRunning) {
            id = static_cast<int>(i);
            break;
        }
    ApplyGrade();
}

void TerrainOptimization::ApplyGrade() {
    Terrain* terrain = t.Get();
    if (!terrain || Settings.empty()) return;
    const TerrainPlatformSettings& row = Settings[static_cast<size_t>(id)];
    const TerrainSettings& grade = row.Grade();
    terrain->detailObjectDensity = grade.DetailObjectDensity;
    terrain->detailObjectDistance = grade.DetailObjectDistance;
    terrain->treeDistance = grade.TreeDistance;
    terrain->billboardStart = grade.BillboardStart;
    terrain->baseMapDistance = grade.BaseMapDistance;
    terrain->pixelError = row.PixelError;
}

// Samples every frame but judges at most once in 5 s. Sampling comes before the early return so
// that the average stays current between tests.
void TerrainOptimization::OnUpdate() {
    FrameRateWatch::Sample(Time::UnscaledDeltaTime());
    if (MaxOptimized || LastTime >= Time::UnscaledTime()) return;
    if (FrameRateWatch::Framerate() < 30) {
        // The count is compared before it grows, so action comes on the third low test in a row:
        // two tests raise it to 1 and 2, the third acts and clears it. One good test in between
        // starts the count over.
        if (BadCount == 2) {
            CheckPerformance();
            BadCount = 0;
        } else {
            ++BadCount;
        }
    } else {
        BadCount = 0;
    }
    LastTime = Time::UnscaledTime() + 5;
}

// The shader step comes before the test for empty Settings, so a terrain without rows still lowers
// the shader level on each call.
void TerrainOptimization::CheckPerformance() {
    Log::Info("FPS {}", FrameRateWatch::Framerate());
    if (LodController* lod = LodController::instance.Get()) lod->GoDownGraphics();
    if (Settings.empty()) return;
    TerrainPlatformSettings& row = Settings[static_cast<size_t>(id)];
    // With three grades MaxGrade is 2: the first call goes from 0 to 1, the second from 1 to 2.
    // The grade is advanced in the row itself, which ApplyGrade then reads.
    if (row.ActiveGrade < row.MaxGrade()) {
        ++row.ActiveGrade;
        ApplyGrade();
    }
    // Tested after the step, so the call that reaches the coarsest grade also ends the watching. A
    // row with one grade or none ends it on the first call without any change.
    if (row.ActiveGrade >= row.MaxGrade()) {
        MaxOptimized = true;
        SetEnabled(false);
    }
}

// Generated groups ----------------------------------------------------------------------------------------

void LodContainer::Describe(Type<LodContainer>& type) {
    type.Field("Platform", &LodContainer::Platform);
    type.Field("ScreenRelativeHeight", &LodContainer::ScreenRelativeHeight);
}

void LodGenerator::Describe(Type<LodGenerator>& type) {
    type.Field("Containers", &LodGenerator::Containers);
    type.State("id", &LodGenerator::id);
}

void LodGenerator::OnAwake() {
    id = -1;
}

const LodContainer* LodGenerator::currentContainer() const {
    return hasContainer() ? &Containers[static_cast<size_t>(id)] : nullptr;
}

void LodGenerator::OnStart() {
    for (size_t i = 0; i < Containers.size(); ++i)
        if (Containers[i].Platform == kRunning) {
            id = static_cast<int>(i);
            break;
        }
    // The queue may run the task later, when this component could already be gone, so the task
    // holds a Ref and tests it instead of capturing this.
    Ref<LodGenerator> self = this;
    auto work = [self] {
        if (LodGenerator* g = self.Get()) g->Work();
    };
    if (TaskOnFrame* queue = TaskOnFrame::instance.Get())
        queue->AddTask(work);
    else
        work();
}

// Gathers the renderers below the owner, removes those that belong to another group, and puts the
// rest into a new group with a single level. Without a row for the platform it only removes the
// component.
void LodGenerator::Work() {
    if (const LodContainer* row = currentContainer()) {
        std::vector<MeshRenderer*> renderers = Owner().GetComponentsInChildren<MeshRenderer>();
        // Renderers already listed in a group are left out, so that no two groups control the same
        // one. This also covers generators further down that have finished their work.
        for (LodGroup* group : Owner().GetComponentsInChildren<LodGroup>())
            for (const LodLevel& level : group->Levels())
                for (const Ref<MeshRenderer>& used : level.renderers) std::erase(renderers, used.Get());
        // Generators that have not run yet will claim what lies below them, so their renderers are
        // left to them. Together the two passes make the result independent of the order in which
        // nested generators run.
        for (LodGenerator* other : Owner().GetComponentsInChildren<LodGenerator>())
            if (other != this)
                for (MeshRenderer* below : other->Owner().GetComponentsInChildren<MeshRenderer>())
                    std::erase(renderers, below);
        LodLevel level;
        level.screenRelativeHeight = row->ScreenRelativeHeight;
        for (MeshRenderer* r : renderers) level.renderers.emplace_back(r);
        LodGroup& group = Owner().AddComponent<LodGroup>();
        group.SetLevels({level});
        group.RecalculateBounds();
    }
    // Only the generator is destroyed; the owner keeps the new group.
    Runtime::Get().Destroy(*this);
}

void LodRecalculate::Describe(Type<LodRecalculate>& type) {
    type.Field("Lod", &LodRecalculate::Lod);
    type.Field("tr", &LodRecalculate::tr);
}

void LodRecalculate::OnAwake() {
    if (!Lod) Lod = GetComponent<LodGroup>();
    if (!tr) tr = &GetTransform();
    lastPoint = tr->Position();
    CallRepeating(1.0f, 1.0f, &LodRecalculate::DoRecalculate);
}

void LodRecalculate::DoRecalculate() {
    // A generated group joins the object after its first frames.
    if (!Lod) Lod = GetComponent<LodGroup>();
    if (!tr || !Lod) return;
    const Vector3 now = tr->Position();
    // The distance is measured from where the bounds were last recalculated, not from the previous
    // call, so slow drift adds up. At 0.04 a second the third call sees 0.12 and recalculates.
    if (Vector3::Distance(now, lastPoint) > 0.1f) {
        Lod->RecalculateBounds();
        lastPoint = now;
    }
}

// Lights ------------------------------------------------------------------------------------------------

void LightLod::Describe(Type<LightLod>& type) {
    type.Field("myLight", &LightLod::myLight);
    type.Field("ShadowEnableDistance", &LightLod::ShadowEnableDistance);
    type.Field("ParticleObject", &LightLod::ParticleObject);
    type.Field("EnableParticleOnMobile", &LightLod::EnableParticleOnMobile);
    type.State("HasParticle", &LightLod::HasParticle);
}

void LightLod::OnAwake() {
    if (!myLight) myLight = GetComponent<Light>();
    HasParticle = static_cast<bool>(ParticleObject);
    if (HasParticle) ParticleObject->SetActive(EnableParticleOnMobile);
    // Read once, so the distance test keeps using the place where the light woke.
    myPosition = GetTransform().Position();
    StartRoutine(&LightLod::Watch);
}

// Without a main camera the light keeps its current on or off state. The comparison is strict, so
// at exactly ShadowEnableDistance the light is off.
void LightLod::Check() {
    Camera* main = Camera::Main();
    cam = main;
    Light* light = myLight.Get();
    if (!light) return;
    light->SetShadows(false);
    if (main)
        light->SetEnabled(Vector3::Distance(main->GetTransform().Position(), myPosition) <
                          ShadowEnableDistance);
}

Routine LightLod::Watch() {
    while (true) {
        Check();
        // The wait hands control back between tests; ten tests a second replace one per frame.
        co_await Seconds(0.1);
    }
}

// Detail bias -------------------------------------------------------------------------------------------

void SceneColorCorrectionPlatformContainer::Describe(Type<SceneColorCorrectionPlatformContainer>& type) {
    type.Field("Platform", &SceneColorCorrectionPlatformContainer::Platform);
    type.Field("SceneLOD", &SceneColorCorrectionPlatformContainer::SceneLOD);
    type.Field("OverrideLod", &SceneColorCorrectionPlatformContainer::OverrideLod);
}

void SceneColorCorrection::Describe(Type<SceneColorCorrection>& type) {
    type.Field("Containers", &SceneColorCorrection::Containers);
    type.State("currentID", &SceneColorCorrection::currentID);
}

const SceneColorCorrectionPlatformContainer* SceneColorCorrection::Container() const {
    if (currentID < 0 || currentID >= static_cast<int>(Containers.size())) return nullptr;
    return &Containers[static_cast<size_t>(currentID)];
}

void SceneColorCorrection::OnAwake() {
    // The renderer draws one point light per pixel pass at most on phones; ours has no such setting.
    currentID = Containers.empty() ? -1 : static_cast<int>(Containers.size()) - 1;
    // A matching row replaces the last one, which was chosen above as the default. For an empty
    // list the index stays -1 and Container returns null.
    for (size_t i = 0; i < Containers.size(); ++i)
        if (Containers[i].Platform == kRunning) {
            currentID = static_cast<int>(i);
            break;
        }
    const SceneColorCorrectionPlatformContainer* row = Container();
    float& bias = Renderer::Get().Quality().lodBias;
    if (row && row->OverrideLod) {
        // The flag and the saved bias are static, so they outlive this component. If the bias is 1
        // and two scenes in a row override it with 2 and 3, only the first saves, and a later
        // scene without an override restores 1 rather than 2.
        if (!NeedSetLodBack) {
            LastSavedLod = bias;
            NeedSetLodBack = true;
        }
        bias = row->SceneLOD;
    } else if (NeedSetLodBack) {
        bias = LastSavedLod;
        NeedSetLodBack = false;
    }
}

void ShaderWarmuper::Describe(Type<ShaderWarmuper>& type) {
    type.Field("Variants", &ShaderWarmuper::Variants);
}

void ShaderWarmuper::OnAwake() {
    // Our programs are compiled once per drawing context when it opens, so they are warm already.
    for (const std::string& variant : Variants) Log::Debug("Shader variant {} ready", variant);
}

void TTexture::Describe(Type<TTexture>& type) {
    type.Field("Texture", &TTexture::Texture);
    type.Field("Tiling", &TTexture::Tiling);
}

void TerrainTexturer::Describe(Type<TerrainTexturer>& type) {
    type.Field("Textures", &TerrainTexturer::Textures);
    type.Field("TerrainMat", &TerrainTexturer::TerrainMat);
}

}  // namespace vantrel
