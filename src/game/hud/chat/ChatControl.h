#pragma once
// The text chat of a game scene: global and team messages, system lines, typed commands handed to
// their registered handlers, and the round mute that the role shop sells.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Event.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel {

class CurrentMenu;
class PlayerOnServer_Main;
class SceneObject;
class Transform;
class RectTransform;
class InputField;
class CanvasGroup;
class Panel;
class Translator;
class VantrelSyncView;
class MessageHelper;
template <class R>
struct RecordMember;

/// The chat's side of the screen.
enum class GamemodeChatPosition : uint8_t { Left = 0, Right = 1 };

/// A command that "/help" lists: the typed text with its "/" and a one-line help.
struct RegisteredCommand {
    std::string Command;
    Ref<Translator> Info;
};

/// A screen place the chat can move to.
struct ChatPositionContainer {
    GamemodeChatPosition Position = GamemodeChatPosition::Left;
    Ref<RectTransform> Parrent;
    static const std::vector<RecordMember<ChatPositionContainer>>& Members();
};

/// One pooled chat row.
struct MSGProto {
    Ref<MessageHelper> Helper;
    bool Active() const;
};

/// The in-game text chat; one per game scene, on an object with a scene view.
class ChatControl : public CustomBehaviour {
public:
    static void Describe(Type<ChatControl>& type);
    ~ChatControl() override;

    static inline Ref<ChatControl> instance;
    static const TypeInfo& thisType();

    /// Message rows of a player and system lines are cut at this many characters.
    static constexpr int RowCharacters = 40;

    // Designer data --------------------------------------------------------------------------
    Ref<VantrelSyncView> RView;
    Ref<SceneObject> All;
    Ref<InputField> Field;
    Ref<CanvasGroup> Group;
    Ref<Panel> InteractableMask;
    Ref<MessageHelper> ReadyHelper;
    Ref<Transform> Parent;
    Ref<RectTransform> ScrollRect;
    Color DefaultMessageColor{0.08f, 0.09f, 0.12f, 0.7f};
    Ref<Translator> Connected, Disconnected, TooLowPlayerText, Info_ShowCommandList;
    std::vector<ChatPositionContainer> ChatPositionList;
    Ref<RectTransform> ChatPositionToReposition;
    Ref<SceneObject> MuteActiveObject;

    // State ------------------------------------------------------------------------------------
    std::vector<MSGProto> Helpers;
    std::vector<RegisteredCommand> CommandList;
    /// Every registered handler gets every typed command as (name without "/", argument).
    Event<const std::string&, const std::string&> OnCommandReaded;
    bool KeyboardActive = false;
    bool MuteActive = false;
    /// One row's height; the scroll content is at least 230 high.
    float RowHeight = 50;

    bool Opened() const { return opened; }
    GamemodeChatPosition CurrentChatPosition() const { return currentChatPosition; }
    int CurrentChatPositionId() const { return currentChatPositionId; }
    /// The container of the current position; none when the list has no such entry.
    const ChatPositionContainer* CurrentChatPositionContainer() const {
        const auto i = static_cast<std::size_t>(currentChatPositionId);
        return currentChatPositionId >= 0 && i < ChatPositionList.size() ? &ChatPositionList[i] : nullptr;
    }
    int msgActive() const;

    // Operations ---------------------------------------------------------------------------
    /// A line of the game's own; with `All` false (every caller) on this client only.
    void ShowSystemMessage(const std::string& Message, bool All);
    /// Lists the command for "/help" and adds the handler, which hears every command.
    void RegisterCommand(const std::string& Command, Translator* Info,
                         std::function<void(const std::string&, const std::string&)> command);
    template <class T>
    void RegisterCommand(const std::string& Command, Translator* Info, T* owner,
                         void (T::*method)(const std::string&, const std::string&)) {
        CommandList.push_back({Command, Info});
        OnCommandReaded.Add(owner, method);
    }
    void HelpCommand(const std::string& command, const std::string& arg);
    /// Parses and sends one typed line: a team prefix, a command, or a global message.
    void DoSendMessage(const std::string& text);
    void Send();
    void OpenChat();
    void FocusToSend();
    void ChangeChatPosition(GamemodeChatPosition position);
    void EventWaitPlayers(uint8_t NeedPlayers);
    void PlayerWasConnected(const std::string& name);
    void PlayerWasDisconnected(const std::string& name);
    void MuteCommuticate();
    void StartMute();
    void StopMute();
    void ClearMute();

    /// Shows a message in rows of at most 40 characters. What a player supplied (names, messages) is
    /// drawn as it stands, so that nobody can restyle the chat or pass for the game's own lines.
    void AddMessage(const std::string& PlayerName, const std::string& msg, uint64_t playerToken,
                    bool isPlayerMessage);
    void AddMessage(const std::string& PlayerName, const std::string& msg, uint64_t playerToken,
                    bool isPlayerMessage, Color color);
    MessageHelper* FindEmpryMessage();
    void NewMSG(int howMuch);
    bool AnyCanRemoved();
    void UpdateActiveShow();
    void UpdateScrollRect();

    // Remote methods ---------------------------------------------------------------------------
    void NewGamemodeMessage(std::string msg, uint64_t PlayerToken);
    void TeamMessage(std::string PlayerName, std::string msg, uint64_t PlayerToken, bool isPlayerMessage,
                     int32_t Channal, Color color);
    void NewMessage(std::string PlayerName, std::string msg, uint64_t PlayerToken, bool isPlayerMessage);
    void ShowConnected(std::string p);
    void ShowDisconnected(std::string p);
    void WaitPlayersMessage(uint8_t howMuch);
    void RpcStartMute();
    void SetMute(bool b);

protected:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;

private:
    void OnDestroy() override;
    Routine KeyboardRoutine();
    void SubscribeClearMute();
    void AddRows(const std::string& PlayerName, const std::string& msg, uint64_t playerToken,
                 bool isPlayerMessage, Color color, bool coloured, bool literal);
    PlayerOnServer_Main* LocalPlayer();

    Ref<CurrentMenu> Menu;
    Ref<PlayerOnServer_Main> p;
    bool opened = false;
    GamemodeChatPosition currentChatPosition = GamemodeChatPosition::Left;
    int currentChatPositionId = 0;
    bool clearMuteSubscribed = false;
};

}  // namespace vantrel
