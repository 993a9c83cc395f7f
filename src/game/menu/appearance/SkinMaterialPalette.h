#pragma once
// The colours of the shared materials that weapon skins put on: set once, they hold for the whole
// process, in the menu's previews and in every game scene after it.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

/// One shared material and its colour.
struct SkinMaterialColor {
    static const std::vector<RecordMember<SkinMaterialColor>>& Members();
    std::string Name;
    vantrel::Color Color = vantrel::Color::White();
};

template <>
struct FieldTraits<SkinMaterialColor> : RecordTraits<SkinMaterialColor> {};

/// Colours the skins' shared materials when it wakes.
class SkinMaterialPalette : public Component {
public:
    static void Describe(Type<SkinMaterialPalette>& type);
    std::vector<SkinMaterialColor> Materials;

private:
    void OnAwake() override;
};

}  // namespace vantrel
