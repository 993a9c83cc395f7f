#pragma once
// The game's own records on the wire: codes 0 to 9 of the value codec, type ids 0xFF00 to 0xFF09.
#include <cstdint>

#include "engine/scene/Component.h"

namespace vantrel {

class ValueCodec;

/// Registers the game's record kinds with the network's value codec, once per run however many exist.
class ExtendSerializers : public Component {
public:
    static void Describe(Type<ExtendSerializers>& type);

    /// Enters every record code into `codec`; the component calls it for the network's own codec.
    static void RegisterCodes(ValueCodec& codec);
    /// Whether the network's codec has the codes; set at the first creation and never cleared.
    static bool Registred() { return registred; }

private:
    void OnAwake() override;

    static inline bool registred = false;
};

}  // namespace vantrel
