/*
 * Turns points and particles into meshes that face a given eye. A ribbon asks its subclass for
 * points and widens them into a strip: a line hands over its stored points, a trail the recent
 * positions of its object. Particles are moved and aged in the per-frame update and become quads
 * when built. Both Build methods refill a mesh the component owns, so a returned pointer shows the
 * geometry of the latest upload, not that of an earlier eye.
 */
#include "engine/render/Effects.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

Vector3 Unit(Vector3 v) {
    float l = v.Length();
    // Coinciding points give a zero vector here instead of a division by almost nothing.
    return l > 1e-6f ? v / l : Vector3{};
}

// How many metres one pixel spans at that distance from the eye.
float MetresPerPixel(const CameraView& eye, Vector3 p) {
    // Depth is measured along the view direction, and a point behind the eye counts as 0.01 ahead.
    // With a 90 degree view 1000 pixels high, a point 10 ahead gets 2 * 10 * 1 / 1000 = 0.02
    // metres per pixel.
    float depth = std::max(0.01f, Vector3::Dot(p - eye.position, eye.Forward()));
    return 2 * depth * std::tan(eye.fieldOfView * 0.5f * Mathf::Deg2Rad) / std::max(1.0f, eye.pixelHeight);
}

}  // namespace

void Ribbon::Describe(Type<Ribbon>& type) {
    type.Field("Width", &Ribbon::width_);
    type.Field("PixelWidth", &Ribbon::pixelWidth_);
    type.Field("Color", &Ribbon::color_);
}

Ribbon::Ribbon() : mesh_(std::make_shared<Mesh>()), material_(std::make_shared<Material>("Line")) {
    material_->SetShader(Material::Shader::Unlit);
}
Ribbon::~Ribbon() = default;

void Ribbon::OnAwake() {
    material_->SetColor(color_);
}

const Mesh* Ribbon::Build(const CameraView& eye) {
    std::vector<Vector3> points = Points();
    if (points.size() < 2) return nullptr;
    MeshData m;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 p = points[i];
        // An inner point takes its direction from the previous to the next neighbour; the clamped
        // indices leave an end point with its single neighbour.
        Vector3 tangent = Unit(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
        Vector3 toEye = Unit(eye.position - p);
        // Where the line runs straight at the eye, the cross product is zero and the ribbon has no
        // width.
        Vector3 side = Unit(Vector3::Cross(tangent, toEye));
        float half = 0.5f * (pixelWidth_ ? width_ * MetresPerPixel(eye, p) : width_);
        // Goes by point count, not length: five points get 0, 0.25, 0.5, 0.75 and 1. The early
        // return above keeps the divisor from being zero.
        float t = float(i) / float(points.size() - 1);
        m.Add(p - side * half, toEye, {t, 0});
        m.Add(p + side * half, toEye, {t, 1});
        if (i > 0) {
            auto b = uint32_t(2 * i);
            m.Triangle(b - 2, b, b - 1);
            m.Triangle(b - 1, b, b + 1);
            m.Triangle(b - 2, b - 1, b);  // both sides, so a turned ribbon never vanishes
            m.Triangle(b - 1, b + 1, b);
        }
    }
    mesh_->Upload(m);
    return mesh_.get();
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<Ribbon>();
    type.Field("Positions", &LineRenderer::points_);
    type.Field("Lifetime", &LineRenderer::lifetime_);
}

void LineRenderer::SetPosition(size_t index, Vector3 p) {
    // Writing past the end grows the line: with two points, index 4 makes five, and points 2 and 3
    // hold default values until set.
    if (index >= points_.size()) points_.resize(index + 1);
    points_[index] = p;
}

void LineRenderer::SetWidth(float width, bool inPixels) {
    width_ = width;
    pixelWidth_ = inPixels;
}

void LineRenderer::SetLifetime(float seconds) {
    lifetime_ = seconds;
    // Before the start only the value is stored and OnStart schedules the destruction; after it,
    // the time counts from this call.
    if (seconds > 0 && Started()) Runtime::Get().Destroy(Owner(), seconds);
}

void LineRenderer::OnStart() {
    if (lifetime_ > 0) Runtime::Get().Destroy(Owner(), lifetime_);
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Base<Ribbon>();
    type.Field("Time", &TrailRenderer::time_);
    type.Field("MinDistance", &TrailRenderer::minDistance_);
}

void TrailRenderer::OnLateUpdate() {
    float now = Time::Now();
    Vector3 p = GetTransform().Position();
    // An object at rest adds no samples until its last one expires; the empty list then takes a
    // fresh one on the next update.
    if (samples_.empty() || (samples_.back().position - p).Length() >= minDistance_)
        samples_.push_back({p, now});
    std::erase_if(samples_, [&](const Sample& s) { return now - s.time > time_; });
}

std::vector<Vector3> TrailRenderer::Points() const {
    std::vector<Vector3> out;
    for (const auto& s : samples_) out.push_back(s.position);
    // The live position closes the gap between the newest sample and the object, and lets a single
    // sample already form a ribbon.
    if (!samples_.empty()) out.push_back(GetTransform().Position());
    return out;
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Field("Rate", &ParticleSystem::rate_);
    type.Field("Lifetime", &ParticleSystem::lifetime_);
    type.Field("Speed", &ParticleSystem::speed_);
    type.Field("Size", &ParticleSystem::size_);
    type.Field("Gravity", &ParticleSystem::gravity_);
    type.Field("Spread", &ParticleSystem::spread_);
    type.Field("Color", &ParticleSystem::color_);
    type.Field("Playing", &ParticleSystem::playing_);
    type.Field("Burst", &ParticleSystem::burst_);
}

ParticleSystem::ParticleSystem()
    : mesh_(std::make_shared<Mesh>()), material_(std::make_shared<Material>("Particles")) {
    material_->SetShader(Material::Shader::Transparent);
}
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnAwake() {
    material_->SetColor(color_);
    if (burst_ > 0) Emit(burst_);
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = GetTransform().Position(), up = GetTransform().Up();
    // One call adds at most 10000 particles, and a negative count adds none.
    for (int i = 0; i < std::clamp(count, 0, 10000); ++i) {
        Vector3 dir = Unit(up + Random::InsideUnitSphere() * spread_);
        particles_.push_back({origin, dir * speed_, 0, lifetime_ * Random::Range(0.7f, 1.0f), size_});
    }
}

void ParticleSystem::OnUpdate() {
    float dt = Time::DeltaTime();
    if (playing_ && rate_ > 0) {
        accumulator_ += rate_ * dt;
        // The fraction is carried over, so slow rates still emit: at 10 per second and 0.016 s
        // frames the sum reaches 1.12 on the seventh frame, one particle is emitted and 0.12
        // stays.
        int n = int(accumulator_);
        accumulator_ -= float(n);
        Emit(n);
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity_ * dt;
        p.position += p.velocity * dt;
    }
    // Survivors have age below life, which keeps the fade in Build above zero.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

const Mesh* ParticleSystem::Build(const CameraView& eye) {
    if (particles_.empty()) return nullptr;
    MeshData m;
    Vector3 right = eye.Right(), up = eye.Up();
    // A camera inside an effect (a burning player's own flames) would see a few particles fill the view:
    // within a metre of the eye they shrink away, and none is drawn within a quarter of a metre.
    constexpr float kNearGone = 0.25f, kNearFull = 1.0f;
    for (const auto& p : particles_) {
        const float distance = (eye.position - p.position).Length();
        const float near = std::clamp((distance - kNearGone) / (kNearFull - kNearGone), 0.0f, 1.0f);
        if (near <= 0) continue;
        // A particle shrinks to 40% of its size with age: size 0.2 at half its life gives 0.5 *
        // 0.2 * 0.7 = 0.07 as half the edge, before the near factor.
        float fade = 1 - p.age / p.life, h = 0.5f * p.size * (0.4f + 0.6f * fade) * near;
        Vector3 n = Unit(eye.position - p.position);
        // Taken from the vertex count and not the loop, because skipped particles add no vertices.
        auto i = uint32_t(m.positions.size());
        m.Add(p.position - right * h - up * h, n, {0, 0});
        m.Add(p.position - right * h + up * h, n, {0, 1});
        m.Add(p.position + right * h + up * h, n, {1, 1});
        m.Add(p.position + right * h - up * h, n, {1, 0});
        m.Triangle(i, i + 1, i + 2);
        m.Triangle(i, i + 2, i + 3);
    }
    if (m.positions.empty()) return nullptr;
    mesh_->Upload(m);
    return mesh_.get();
}

}  // namespace vantrel
