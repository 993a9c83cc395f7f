/*
 * Shows the local player's kill count as text and as a fill bar. OnAwake leaves the component
 * enabled only on a view that is the peer's own, draws once at once, then repeats NoUpdate on a
 * timer, so the count is polled and no kill event is needed.
 */
#include "game/session/modes/FFA_PlayerKills.h"

#include <string>

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

void FFA_PlayerKills::Describe(Type<FFA_PlayerKills>& type) {
    type.Field("Text", &FFA_PlayerKills::Text);
    type.Field("FillImage", &FFA_PlayerKills::FillImage);
    type.Field("VView", &FFA_PlayerKills::VView).Required();
}

void FFA_PlayerKills::OnAwake() {
    if (!VView || !VView->IsMine()) {
        SetEnabled(false);
        return;
    }
    NoUpdate();
    CallRepeating(1, 1, &FFA_PlayerKills::NoUpdate);
}

void FFA_PlayerKills::NoUpdate() {
    PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer();
    // A development aid only: release builds drop debug lines.
    if (!mine) Log::Debug("My Player is null but player spawned");
    // Without a local player the display falls back to zero; with 7 kills it reads "7/10" and the
    // fill is 0.7.
    const int32_t kills = mine ? mine->Kills() : 0;
    if (Label* text = Text.Get()) text->SetText(std::to_string(kills) + "/10");
    if (Panel* fill = FillImage.Get()) fill->SetFillAmount(static_cast<float>(kills) * 0.1f);
}

VantrelSyncView* FFA_PlayerKills::View() const {
    return VView.Get();
}

}  // namespace vantrel
