#pragma once
// Weapon skins: a weapon model's materials replaced by those of a skin template loaded by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class MeshRenderer;
class Material;
class Texture;

/// One skin layer: materials or a texture.
struct SkinLayerContainer {
    /// Material 0, Texture 1, None 2.
    int32_t SkinType = 0;
    std::vector<std::string> Materials;
    std::string Texture;
};

/// On each skin template: its layers, in the order in which the weapon's materials first appear.
class SkinContainer : public Component {
public:
    static void Describe(Type<SkinContainer>& type);
    std::vector<SkinLayerContainer> Containers;
};

/// A renderer that may be tinted.
struct SkinRenderer {
    Ref<MeshRenderer> Renderer;
    bool SupportColor = false;
};

/// On each weapon model: applies a skin by name.
class SkinHelper : public Component {
public:
    static void Describe(Type<SkinHelper>& type);

    void SetSkin(const std::string& skin);
    bool AnySupportColor() const;

    std::vector<Ref<MeshRenderer>> Renderers;
    std::vector<SkinRenderer> SkinRenderers;
    std::string Weapon;
    std::string LastSkin;

    /// The packaged skin template of that weapon and skin, never a path built from outside input.
    static SceneObject* FindSkinTemplate(const std::string& weapon, const std::string& skin);

private:
    Routine SetSkinRoutine(std::string skin);
};

}  // namespace vantrel
