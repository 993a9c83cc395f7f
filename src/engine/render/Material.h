#pragma once
// How a surface looks: colours and numbers by name, a texture with offset and scale.
#include <map>
#include <memory>
#include <string>

#include "base/Math.h"

namespace vantrel {

class Texture;

/// Shared by renderers unless one asks for its own copy. Names follow the shader's:
/// "_Color" (main colour), "_EmissionColor"; floats "_Glossiness", "_Pattern" (strength of the faint
/// world pattern on large surfaces), "_Cutoff".
class Material {
public:
    enum class Shader : uint8_t { Lit, Unlit, Transparent, Sky, Text };

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}
    std::shared_ptr<Material> Copy() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Shader GetShader() const { return shader_; }
    void SetShader(Shader shader) {
        shader_ = shader;
        ++version_;
    }

    Color GetColor(const std::string& name = "_Color") const;
    void SetColor(const std::string& name, Color value);
    void SetColor(Color value) { SetColor("_Color", value); }
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    const std::shared_ptr<Texture>& MainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Vector2 TextureOffset() const { return offset_; }
    Vector2 TextureScale() const { return scale_; }
    void SetTextureOffset(Vector2 offset) {
        offset_ = offset;
        ++version_;
    }
    void SetTextureScale(Vector2 scale) {
        scale_ = scale;
        ++version_;
    }
    /// Drawn after the opaque meshes, blended, back to front.
    bool Transparent() const {
        return shader_ == Shader::Transparent || shader_ == Shader::Text || GetColor().a < 0.999f;
    }
    /// Changes whenever anything above changes.
    uint64_t Version() const { return version_; }

private:
    std::string name_;
    Shader shader_ = Shader::Lit;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::shared_ptr<Texture> texture_;
    Vector2 offset_{0, 0}, scale_{1, 1};
    uint64_t version_ = 0;
};

}  // namespace vantrel
