/*
 * Stores a surface's named values, answers with defaults for names not set, and raises a version
 * on each write so that a reader can compare numbers to notice a change.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace vantrel {

std::shared_ptr<Material> Material::Copy() const {
    // The copy has its own colours and floats but points to the same texture.
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    // An unset main colour is white, while others such as emission default to black and add
    // nothing.
    return name == "_Color" ? Color::White() : Color::Black();
}

void Material::SetColor(const std::string& name, Color value) {
    colors_[name] = value;
    ++version_;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    if (it != floats_.end()) return it->second;
    if (name == "_Glossiness") return 0.2f;
    if (name == "_Pattern") return 1.0f;
    return 0;
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    ++version_;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    ++version_;
}

}  // namespace vantrel
