#pragma once
// Push-to-talk on the player body: sets the voice rooms for the role when a round runs, switches the
// transmit triggers, and shows the body's talk indicator to everybody.
#include <cstdint>

#include "game/core/CustomBehaviour.h"
#include "game/hud/chat/VoiceChatShow.h"

namespace vantrel {

class SceneObject;
class VantrelSyncView;
class VoiceBroadcastTrigger;
class VoiceComms;

/// Voice chat of one player body; acts on the local player's copy.
class VoiceController : public CustomBehaviour {
public:
    static void Describe(Type<VoiceController>& type);
    ~VoiceController() override;

    static const TypeInfo& thisType();

    Ref<VantrelSyncView> RView;
    Ref<VoiceBroadcastTrigger> GlobalTrigger, TeamTrigger;
    Ref<SceneObject> VoiceObject;
    bool ChatActive = false;
    uint8_t VoiceNumber = 0;
    ChatTalkType LastTalk = ChatTalkType::Global;
    float lastUpdateTime = 0;
    /// Whether the rooms of this body have been set.
    bool RoomsSet = false;

    void PushToTalkOnGlobal();
    void PushToTalkOnTeam();
    void PushToTalk(bool toggle);
    void PushToTalkOff();
    void SyncState(bool state, bool reliable);
    virtual void OnRoundStarts();

    /// The scene's central voice object, found on first use.
    VoiceComms* comms();

private:
    void StartMe() override;
    void UpdateMe() override;
    void OnDestroy() override;
    void RpcSyncState(bool b);
    bool MayTalk() const;
    void RetryRooms();
    Ref<VoiceComms> _comms;
    bool subscribed = false;
};

/// An on-screen voice button: held, it talks on its channel; let go, it stops.
class VoiceTalkButton : public Component {
public:
    static void Describe(Type<VoiceTalkButton>& type);
    Ref<VoiceController> Controller;
    ChatTalkType Talk = ChatTalkType::Global;
    void Press();
    void Release();

private:
    void OnStart() override;
    void OnDisable() override;
    bool held = false;
};

}  // namespace vantrel
