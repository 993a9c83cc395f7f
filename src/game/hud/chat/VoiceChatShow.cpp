/*
 * Shows a row for each player heard talking, fed by network messages from the talkers. ShowMyTalk
 * sends the local player's ID, channel and voice number to everybody; SyncMyTalk on each receiver
 * filters by channel, takes a row from Pool and renews its EndTime. A row goes away on
 * SyncStopMyTalk or, if that does not come, when Expire finds its time past. Rows are hidden and
 * reused rather than destroyed, so Pool grows but does not shrink.
 */
#include "game/hud/chat/VoiceChatShow.h"

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/hud/HudPlayers.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/VoiceComms.h"
#include "game/player/GameHelper.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

void VoiceChatHelper::Describe(Type<VoiceChatHelper>& type) {
    type.Field("PlayerName", &VoiceChatHelper::PlayerName);
    type.Field("Background", &VoiceChatHelper::Background);
    type.Field("Avatar", &VoiceChatHelper::Avatar);
    type.Field("All", &VoiceChatHelper::All);
}

// lastActive starts true, so hiding a fresh copy does switch it off, and repeated calls with the
// same value leave the object alone.
void VoiceChatHelper::Prepare(bool Active) {
    if (Active == lastActive) return;
    lastActive = Active;
    SceneObject* row = All ? All.Get() : &Owner();
    row->SetActive(Active);
}

void VoiceChatHelper::Prepare(bool Active, ChatTalkType TalkType, PlayerOnServer_Main* Player, Color color) {
    Color background = color;
    if (TalkType == ChatTalkType::Team && Player)
        if (const RoleInfo* role = Player->getMyRole()) background = role->color;
    // The alpha is fixed at 0.82 whatever colour is given. A null Player still gets the tint but
    // leaves the row's old name and picture.
    if (Panel* bg = Background.Get()) bg->SetColor({background.r, background.g, background.b, 0.82f});
    if (Player) {
        if (Panel* a = Avatar.Get()) a->SetTexture(HudPlayers::Avatar(Player->PlayerID));
        if (Label* name = PlayerName.Get()) {
            // Literal text keeps markup in a player's name from being read as tags.
            name->SetLiteral(true);
            name->SetText(Player->Name());
        }
    }
    Prepare(Active);
}

void VoiceChatShow::Describe(Type<VoiceChatShow>& type) {
    type.Field("RView", &VoiceChatShow::RView);
    type.Field("Helper", &VoiceChatShow::Helper).Required();
    type.Field("Parrent", &VoiceChatShow::Parrent).Required();
    type.Rpc<&VoiceChatShow::SyncMyTalk>("SyncMyTalk");
    type.Rpc<&VoiceChatShow::SyncStopMyTalk>("SyncStopMyTalk");
}

const TypeInfo& VoiceChatShow::thisType() {
    return TypeRegistry::Of<VoiceChatShow>();
}

VoiceChatShow::~VoiceChatShow() = default;

void VoiceChatShow::OnAwake() {
    instance = this;
    // What the scoreboard's mute button sets is what playback skips.
    if (VoiceComms* comms = VoiceComms::instance.Get()) comms->IsMuted = &HudPlayers::VoiceMuted;
    AddToPool(3);
    StartRoutine(&VoiceChatShow::Expire);
}

// A row lives 1 s past its last message and is looked at once a second, so without a stop message
// it disappears between 1 and about 2 s later: with the last message at 10.0, EndTime is 11.0, and
// a check at 10.9 leaves the row for the one at 11.9.
Routine VoiceChatShow::Expire() {
    while (true) {
        const float now = Time::Now();
        for (UseableTalkers& t : Pool)
            if (t.Used && t.EndTime < now) {
                t.Used = false;
                if (VoiceChatHelper* h = t.Helper.Get()) h->Prepare(false);
            }
        co_await Seconds(1);
    }
}

// Copies the prototype row under the parent and resets its local transform. With no prototype or
// parent nothing is added, so callers must cope with a pool that stays empty.
void VoiceChatShow::AddToPool(int howMuch) {
    VoiceChatHelper* proto = Helper.Get();
    Transform* parent = Parrent.Get();
    if (!proto || !parent) return;
    for (int i = 0; i < howMuch; ++i) {
        SceneObject& copy = Runtime::Get().Instantiate(proto->Owner(), parent);
        copy.GetTransform().SetLocalPosition({0, 0, 0});
        copy.GetTransform().SetLocalRotation(Quaternion::Identity());
        copy.GetTransform().SetLocalScale({1, 1, 1});
        UseableTalkers record;
        record.Helper = copy.GetComponent<VoiceChatHelper>();
        if (VoiceChatHelper* h = record.Helper.Get()) h->Prepare(false);
        Pool.push_back(record);
    }
}

int VoiceChatShow::CountFreeTalkers() const {
    int n = 0;
    for (const UseableTalkers& t : Pool) n += !t.Used;
    return n;
}

int VoiceChatShow::ActiveTalkers() const {
    return int(Pool.size()) - CountFreeTalkers();
}

void VoiceChatShow::ShowMyTalk(ChatTalkType talk, int32_t VoiceID, bool Reliable) {
    const HudPlayers::Sender me = HudPlayers::Local();
    if (!RView || !me.exists) return;
    // The unreliable form suits the steady repeats from VoiceController::UpdateMe, where the next
    // message makes up for a lost one.
    RView->RPC<&VoiceChatShow::SyncMyTalk>(thisType(), Reliable ? RpcTarget::All : RpcTarget::AllUnreliable,
                                           me.playerID, uint8_t(talk), VoiceID);
}

void VoiceChatShow::StopMyTalk() {
    const HudPlayers::Sender me = HudPlayers::Local();
    if (!RView || !me.exists) return;
    RView->RPC<&VoiceChatShow::SyncStopMyTalk>(thisType(), RpcTarget::All, me.playerID);
}

void VoiceChatShow::SyncMyTalk(uint64_t playerID, uint8_t talkType, int32_t VoiceID) {
    try {
        // The pool has to grow before the search below, since push_back may move the records and
        // leave `row` dangling.
        if (CountFreeTalkers() == 0) AddToPool(1);
        UseableTalkers* row = nullptr;
        for (UseableTalkers& t : Pool)
            if (t.Used && t.PlayerID == playerID) row = &t;
        if (!row)
            for (UseableTalkers& t : Pool)
                if (!t.Used) {
                    row = &t;
                    break;
                }
        if (!row) return;
        const HudPlayers::Sender talker = HudPlayers::Find(playerID);
        if (!talker.exists) return Log::Error("VoiceChatShow player is null!");
        const HudPlayers::Sender me = HudPlayers::Local();
        if (!me.exists) return Log::Error("VoiceChatShow myPlayer is null!");
        // A talker who is not alive keeps the spectator colour. For a living one the colour
        // depends on both roles, with the first team's colour, or white when there are no teams,
        // as the neutral choice.
        Color color = talker.spectatorColor;
        if (talker.alive) {
            Gamemode_Main* mode = Gamemode_Main::Current();
            const Color neutral = mode && !mode->Teams.empty() ? mode->Teams[0].color : Color::White();
            color = GameHelper::GetSafeRoleColor(&me.record->Role(), &talker.record->Role(), neutral);
        }
        if (talkType == uint8_t(ChatTalkType::Team)) {
            // Team talk is shown to listeners with the same number: a living listener with
            // voiceNumber 3 shows VoiceID 3 and drops 4, while one who is not alive matches 15.
            const int32_t mine = me.alive ? me.voiceNumber : 15;
            if (VoiceID != mine) return;
        } else if (talkType != uint8_t(ChatTalkType::Global)) {
            return;
        }
        row->Player = talker.record;
        row->PlayerID = playerID;
        row->TalkType = ChatTalkType(talkType);
        row->Used = true;
        row->EndTime = Time::Now() + 1;
        if (VoiceChatHelper* h = row->Helper.Get()) h->Prepare(true, row->TalkType, talker.record, color);
    } catch (const std::exception& e) {
        Log::Error("VoiceChatShow SyncMyTalk {}", e.what());
    }
}

void VoiceChatShow::SyncStopMyTalk(uint64_t playerID) {
    for (UseableTalkers& t : Pool)
        if (t.Used && t.PlayerID == playerID) {
            t.Used = false;
            if (VoiceChatHelper* h = t.Helper.Get()) h->Prepare(false);
            return;
        }
}

}  // namespace vantrel
