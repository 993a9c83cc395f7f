#pragma once
// The colourable parts of a golf-ball model.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class MeshRenderer;

/// A set of renderers recoloured together, with the colour it has by default.
struct GolfColorSlot {
    std::vector<Ref<MeshRenderer>> Renderers;
    Color DefaultColor{1, 1, 1, 1};
    void SetColor(Color c) const;
    static const std::vector<RecordMember<GolfColorSlot>>& Members();
};
template <>
struct FieldTraits<GolfColorSlot> : RecordTraits<GolfColorSlot> {};

/// Lists a ball model's colour slots; the index is the slot the colour sync and the colour menu use.
class Golf_Ball_Info : public Component {
public:
    static void Describe(Type<Golf_Ball_Info>& type);
    bool SupportColorize = true;
    std::vector<GolfColorSlot> Complects;

    /// Recolours slot `id`; false (and logged) for a slot the model does not have.
    bool ChangeColor(int32_t id, Color color);
};

}  // namespace vantrel
