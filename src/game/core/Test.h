#pragma once
// A debug switchboard for the network: two designer switches that connect and leave.
#include "engine/scene/Component.h"

namespace vantrel {

/// Connects when `Connect` is set and leaves when `disconnect` is set, clearing each switch.
class Test : public Component {
public:
    static void Describe(Type<Test>& type);
    bool Connect = false;
    bool disconnect = false;

private:
    void OnUpdate() override;
};

}  // namespace vantrel
