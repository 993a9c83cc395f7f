/*
 * Registers the view reference as required and the readiness flag as state, for the mode classes
 * that build on this base.
 */
#include "game/session/GameMode_Base.h"

#include "engine/scene/SceneObject.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

void GameMode_Base::Describe(Type<GameMode_Base>& type) {
    type.Base<CustomBehaviour>();
    type.Field("VView", &GameMode_Base::VView).Required();
    type.State("ReadyToStart", &GameMode_Base::ReadyToStart);
}

VantrelSyncView* GameMode_Base::View() const {
    return VView.Get();
}

}  // namespace vantrel
