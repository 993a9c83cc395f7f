#pragma once
// Lines, trails and particles: meshes rebuilt each frame to face the camera.
#include <memory>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Mesh;
class Material;

/// A flat ribbon through points, turned toward the eye; the shared base of lines and trails.
class Ribbon : public Component {
public:
    static void Describe(Type<Ribbon>& type);
    Ribbon();
    ~Ribbon() override;
    Material& GetMaterial() { return *material_; }
    /// Rebuilds the mesh for this eye; null when there is nothing to draw.
    const Mesh* Build(const CameraView& eye);
    const Material* DrawnMaterial() const { return material_.get(); }

protected:
    virtual std::vector<Vector3> Points() const = 0;
    float width_ = 0.1f;
    bool pixelWidth_ = false;  ///< width in pixels instead of metres
    Color color_{1, 1, 1, 1};

private:
    void OnAwake() override;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

/// A line through given points (world space), optionally gone after a lifetime.
class LineRenderer : public Ribbon {
public:
    static void Describe(Type<LineRenderer>& type);
    void SetPositions(std::vector<Vector3> points) { points_ = std::move(points); }
    void SetPosition(size_t index, Vector3 p);
    void SetPositionCount(size_t count) { points_.resize(count); }
    size_t PositionCount() const { return points_.size(); }
    void SetWidth(float width, bool inPixels = false);
    /// Destroys the line's object after that many seconds (0: lives on).
    void SetLifetime(float seconds);

private:
    std::vector<Vector3> Points() const override { return points_; }
    void OnStart() override;
    std::vector<Vector3> points_;
    float lifetime_ = 0;
};

/// Follows its object, leaving a ribbon of the last `Time` seconds.
class TrailRenderer : public Ribbon {
public:
    static void Describe(Type<TrailRenderer>& type);
    void Clear() { samples_.clear(); }

private:
    std::vector<Vector3> Points() const override;
    void OnLateUpdate() override;
    struct Sample {
        Vector3 position;
        float time;
    };
    std::vector<Sample> samples_;
    float time_ = 0.5f, minDistance_ = 0.05f;
};

/// Camera-facing quads emitted from its object, moved by velocity and gravity, fading with age.
class ParticleSystem : public Component {
public:
    static void Describe(Type<ParticleSystem>& type);
    ParticleSystem();
    ~ParticleSystem() override;
    void Emit(int count);
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return int(particles_.size()); }
    const Mesh* Build(const CameraView& eye);
    const Material* DrawnMaterial() const { return material_.get(); }

private:
    void OnAwake() override;
    void OnUpdate() override;
    struct Particle {
        Vector3 position, velocity;
        float age, life, size;
    };
    std::vector<Particle> particles_;
    float rate_ = 10, lifetime_ = 1.5f, speed_ = 2, size_ = 0.2f, gravity_ = 0, spread_ = 0.5f;
    Color color_{1, 1, 1, 1};
    bool playing_ = true;
    int burst_ = 0;
    float accumulator_ = 0;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace vantrel
