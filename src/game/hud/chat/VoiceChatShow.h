#pragma once
// Who is talking: a row per talker in the interface, kept up by the talkers' own indicator messages.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel {

class PlayerOnServer_Main;
class SceneObject;
class Transform;
class Label;
class Panel;
class VantrelSyncView;

/// The voice channel of a talk indicator or a voice button.
enum class ChatTalkType : uint8_t { Global = 0, Team = 1 };

/// One talker row.
class VoiceChatHelper : public Component {
public:
    static void Describe(Type<VoiceChatHelper>& type);
    Ref<Label> PlayerName;
    Ref<Panel> Background;
    Ref<Panel> Avatar;
    Ref<SceneObject> All;
    bool lastActive = true;

    void Prepare(bool Active);
    /// Team talk takes the talker's own role colour, other talk `color`.
    void Prepare(bool Active, ChatTalkType TalkType, PlayerOnServer_Main* Player, Color color);
};

/// The scene's list of current talkers.
class VoiceChatShow : public Component {
public:
    static void Describe(Type<VoiceChatShow>& type);
    ~VoiceChatShow() override;

    static inline Ref<VoiceChatShow> instance;
    static const TypeInfo& thisType();

    /// One row; a new record hides its row.
    struct UseableTalkers {
        Ref<PlayerOnServer_Main> Player;
        uint64_t PlayerID = 0;
        ChatTalkType TalkType = ChatTalkType::Global;
        float EndTime = 0;
        bool Used = false;
        Ref<VoiceChatHelper> Helper;
    };

    Ref<VantrelSyncView> RView;
    Ref<VoiceChatHelper> Helper;
    Ref<Transform> Parrent;
    std::vector<UseableTalkers> Pool;

    /// Tells everybody that the local player talks on that channel.
    void ShowMyTalk(ChatTalkType talk, int32_t VoiceID, bool Reliable);
    void StopMyTalk();
    void AddToPool(int howMuch);
    int CountFreeTalkers() const;
    int ActiveTalkers() const;

    void SyncMyTalk(uint64_t playerID, uint8_t talkType, int32_t VoiceID);
    void SyncStopMyTalk(uint64_t playerID);

private:
    void OnAwake() override;
    Routine Expire();
};

}  // namespace vantrel
