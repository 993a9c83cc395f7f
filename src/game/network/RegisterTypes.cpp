/*
 * Adds five network classes, from the view database to the serializer extensions, to the registry
 * that the caller passes in, and keeps no state of its own.
 */
#include "game/network/RegisterTypes.h"

#include "game/network/ExtendSerializers.h"
#include "game/network/NetworkProbe.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetworkMonoWorker.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel::network {

void RegisterTypes(TypeRegistry& types) {
    types.Add<SyncViewDatabase>();
    types.Add<VantrelSyncView>();
    types.Add<VantrelNetworkMonoWorker>();
    types.Add<NetworkProbe>();
    types.Add<ExtendSerializers>();
}

}  // namespace vantrel::network
