/*
 * Polls two switches on every update and passes them to Virtual, connect before disconnect, so
 * with both set one update does both in that order.
 */
#include "game/core/Test.h"

#include "engine/scene/TypeImpl.h"
#include "game/core/Virtual.h"

namespace vantrel {

void Test::Describe(Type<Test>& type) {
    type.Field("Connect", &Test::Connect);
    type.Field("disconnect", &Test::disconnect);
}

void Test::OnUpdate() {
    if (Connect) {
        Virtual::Connect();
        Connect = false;
    }
    if (disconnect) {
        Virtual::Disconnect(false);
        disconnect = false;
    }
}

}  // namespace vantrel
