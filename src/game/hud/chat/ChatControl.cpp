/*
 * Turns typed lines into commands or network messages, and incoming messages into pooled text
 * rows. Enter or the touch keyboard leads to DoSendMessage, which hands commands to the local
 * handlers and sends other text as a remote call. The receiving methods look up or filter the
 * sender and end in AddRows, which takes free rows from Helpers and refreshes what is visible.
 * StartMe fills the pool before it announces the player, so rows are ready for that line. The mute
 * is run by the master client and reaches the others through SetMute.
 */
#include "game/hud/chat/ChatControl.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/input/TouchKeyboard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RecordTraits.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/HudPlayers.h"
#include "game/hud/chat/MessageHelper.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

template <>
struct FieldTraits<ChatPositionContainer> : RecordTraits<ChatPositionContainer> {
    /// A copied chat moves under the copy's own containers.
    static void Copy(const ChatPositionContainer& src, ChatPositionContainer& dst, const CopyContext& ctx) {
        dst.Position = src.Position;
        CopyField(src.Parrent, dst.Parrent, ctx);
    }
};

const std::vector<RecordMember<ChatPositionContainer>>& ChatPositionContainer::Members() {
    static const std::vector<RecordMember<ChatPositionContainer>> members = {
        Member("Position", &ChatPositionContainer::Position),
        Member("Parrent", &ChatPositionContainer::Parrent)};
    return members;
}

// A row whose helper is gone counts as inactive, so code looking for a free row must also test
// Helper itself.
bool MSGProto::Active() const {
    const MessageHelper* h = Helper.Get();
    return h && h->CurrentActive;
}

void ChatControl::Describe(Type<ChatControl>& type) {
    type.Base<CustomBehaviour>();
    type.Field("RView", &ChatControl::RView);
    type.Field("All", &ChatControl::All);
    type.Field("Field", &ChatControl::Field);
    // The registered name differs from the member: "CanvasGroup" fills Group. A rename on either
    // side must keep this pairing.
    type.Field("CanvasGroup", &ChatControl::Group);
    type.Field("InteractableMask", &ChatControl::InteractableMask);
    type.Field("ReadyHelper", &ChatControl::ReadyHelper).Required();
    type.Field("Parent", &ChatControl::Parent).Required();
    type.Field("ScrollRect", &ChatControl::ScrollRect);
    type.Field("DefaultMessageColor", &ChatControl::DefaultMessageColor);
    type.Field("Connected", &ChatControl::Connected);
    type.Field("Disconnected", &ChatControl::Disconnected);
    type.Field("TooLowPlayerText", &ChatControl::TooLowPlayerText);
    type.Field("Info_ShowCommandList", &ChatControl::Info_ShowCommandList);
    type.Field("ChatPositionList", &ChatControl::ChatPositionList);
    type.Field("ChatPositionToReposition", &ChatControl::ChatPositionToReposition);
    type.Field("MuteActiveObject", &ChatControl::MuteActiveObject);
    type.State("opened", &ChatControl::opened);
    type.State("MuteActive", &ChatControl::MuteActive);
    type.State("KeyboardActive", &ChatControl::KeyboardActive);
    type.Rpc<&ChatControl::NewGamemodeMessage>("NewGamemodeMessage");
    type.Rpc<&ChatControl::TeamMessage>("TeamMessage");
    type.Rpc<&ChatControl::NewMessage>("NewMessage");
    type.Rpc<&ChatControl::ShowConnected>("ShowConnected");
    type.Rpc<&ChatControl::ShowDisconnected>("ShowDisconnected");
    type.Rpc<&ChatControl::WaitPlayersMessage>("WaitPlayersMessage");
    // The remote name "StartMute" leads to RpcStartMute, which checks for the master client, and
    // not to the local StartMute.
    type.Rpc<&ChatControl::RpcStartMute>("StartMute");
    type.Rpc<&ChatControl::SetMute>("SetMute");
    type.Action("Send", &ChatControl::Send);
    type.Action("OpenChat", &ChatControl::OpenChat);
    type.Action("FocusToSend", &ChatControl::FocusToSend);
}

const TypeInfo& ChatControl::thisType() {
    return TypeRegistry::Of<ChatControl>();
}

ChatControl::~ChatControl() = default;

// Clears the shared pointer only while it still refers to this chat, so a chat that woke later
// keeps its own entry.
void ChatControl::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void ChatControl::AwakeMe() {
    RowHeight = 50;
    instance = this;
    // HelpCommand hears each typed command, not just this one, and therefore filters by name. It
    // compares with "help", because DoSendMessage strips the slash that is registered here.
    RegisterCommand("/help", Info_ShowCommandList.Get(), this, &ChatControl::HelpCommand);
}

void ChatControl::StartMe() {
    Menu = CurrentMenu::instance;
    NewMSG(10);
    // The master client does not announce itself; any other client in a room reports its own name
    // to everyone.
    if (VantrelNetwork::InRoom() && !VantrelNetwork::IsMasterClient() && RView)
        RView->RPC<&ChatControl::ShowConnected>(thisType(), RpcTarget::All, Virtual::GetMyName());
    if (CanvasGroup* g = Group.Get()) {
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
    if (SceneObject* all = All.Get()) all->SetActive(false);
    // Uses the current flag instead of hiding the object outright, so a mute set before this point
    // stays visible.
    if (SceneObject* mute = MuteActiveObject.Get()) mute->SetActive(MuteActive);
    SubscribeClearMute();
}

// The flag keeps the result of the subscription: after a success further calls do nothing, and
// after a failure a later call can try again.
void ChatControl::SubscribeClearMute() {
    if (clearMuteSubscribed) return;
    clearMuteSubscribed = HudPlayers::SubscribeRoundStart(this, [this] { ClearMute(); });
}

void ChatControl::UpdateMe() {
    if (Panel* mask = InteractableMask.Get()) mask->SetRaycastTarget(opened);
    if (Input::Get().GetKeyDown(Key::Return) || Input::Get().GetKeyDown(Key::KeypadEnter)) {
        OpenChat();
        if (InputField* f = Field.Get()) {
            if (opened)
                f->Focus();
            else
                f->Blur();
        }
        // Runs on the press that opens the chat as well as on the one that closes it. With an
        // empty field DoSendMessage returns at once, so opening sends nothing.
        Send();
    }
    // Repeated each frame while the chat is open, so the input lock is renewed and rows that
    // changed their state since the last frame are shown or hidden. While closed, rows are
    // refreshed only by OpenChat and AddRows.
    if (opened) {
        if (CurrentMenu* m = Menu.Get()) m->LockInput();
        UpdateActiveShow();
    }
}

// Counts rows in use, whether or not they are visible now. The scroll height and the threshold of
// 100 rows both rest on this number.
int ChatControl::msgActive() const {
    return int(std::count_if(Helpers.begin(), Helpers.end(), [](const MSGProto& m) { return m.Active(); }));
}

void ChatControl::ShowSystemMessage(const std::string& Message, bool AllPlayers) {
    if (!AllPlayers) {
        AddMessage(" ", Message, 0, false);
        return;
    }
    if (RView) RView->RPC<&ChatControl::NewMessage>(thisType(), RpcTarget::All, " ", Message, 0, false);
}

void ChatControl::RegisterCommand(const std::string& Command, Translator* Info,
                                  std::function<void(const std::string&, const std::string&)> command) {
    CommandList.push_back({Command, Info});
    OnCommandReaded.Add(std::move(command));
}

// Prints one local line per registered command, in order of registration. A command without a
// Translator is listed with an empty help text.
void ChatControl::HelpCommand(const std::string& command, const std::string&) {
    if (command != "help") return;
    for (const RegisteredCommand& c : CommandList) {
        Translator* info = c.Info.Get();
        ShowSystemMessage(c.Command + " " + (info ? info->LastText() : std::string()), false);
    }
}

void ChatControl::DoSendMessage(const std::string& typed) {
    if (MuteActive || typed.empty()) return;
    // The lowered copy serves for matching and for commands, while chat text is cut from the typed
    // line and keeps its case. A command handler therefore receives both name and argument in
    // lower case.
    const std::string lower = ToLower(typed);
    std::string text = typed;
    bool teamPrefix = false;
    // The prefix needs text after it: "/team hi" sends " hi" to the team, while a bare "/team" has
    // length 5, fails this test and goes to the command handlers as "team".
    if (Utf16Length(lower) > 5 && lower.compare(0, 5, "/team") == 0) {
        teamPrefix = true;
        text = Substring(typed, 5);
    } else if (lower[0] == '.') {
        teamPrefix = true;
        text = Substring(typed, 1);
    } else if (lower[0] == '/' && Utf16Length(lower) >= 2) {
        // "/roll 20" has its blank at 5, which gives the name "roll" and the argument "20".
        // Without a blank the argument is the whole lowered line, so "/help" yields "help" and
        // "/help"; with nothing after the blank it is empty.
        const std::size_t blank = lower.find(' ');
        const bool hasBlank = blank != std::string::npos && blank > 0;
        const std::string name = hasBlank ? lower.substr(1, blank - 1) : lower.substr(1);
        std::string arg;
        if (!hasBlank)
            arg = lower;
        else if (blank + 1 < lower.size())
            arg = lower.substr(blank + 1);
        OnCommandReaded.Raise(name, arg);
        return;
    }
    const HudPlayers::Sender me = HudPlayers::Local();
    // A player who is not alive chats under the spectator settings, here and for the colour and
    // channel below.
    const ChatType chatType = me.alive ? me.chatType : me.spectatorChat;
    // The prefix decides only under GlobalAndTeam; under OnlyTeam each line goes to the team with
    // or without it.
    const bool toTeam = chatType == ChatType::OnlyTeam || (chatType == ChatType::GlobalAndTeam && teamPrefix);
    if (!RView) return;
    if (toTeam) {
        if (!me.exists) {
            Log::Error("ChatControl DoSendMessage MyPlayer is null 1!");
            return;
        }
        Color c = me.alive ? me.roleColor : me.spectatorColor;
        // Takes the hue from the role but the opacity from the default message colour, so team
        // lines are as opaque as the others.
        c.a = DefaultMessageColor.a;
        // The call goes to all clients, and TeamMessage compares this number with the receiver's
        // own. Sender and receiver must use the same rule, including 15 for those not alive, or
        // team lines vanish.
        const int32_t channel = me.alive ? me.voiceNumber : 15;
        RView->RPC<&ChatControl::TeamMessage>(thisType(), RpcTarget::All, me.name, text, me.playerID, true,
                                              channel, c);
        return;
    }
    // Comes after command handling, so commands still work where chat itself is switched off.
    if (chatType == ChatType::No) return;
    if (!me.exists) {
        Log::Error("ChatControl DoSendMessage MyPlayer is null 2!");
        return;
    }
    // Sends the player's ID without a name; each receiver looks the name up in NewGamemodeMessage.
    RView->RPC<&ChatControl::NewGamemodeMessage>(thisType(), RpcTarget::All, text, me.playerID);
}

void ChatControl::Send() {
    // Leaves before the field is cleared, so text typed during a mute stays in the field.
    if (MuteActive) return;
    InputField* f = Field.Get();
    if (!f) return;
    DoSendMessage(f->Text());
    f->SetText("");
}

void ChatControl::OpenChat() {
    opened = !opened;
    if (SceneObject* all = All.Get()) all->SetActive(opened);
    if (CanvasGroup* g = Group.Get()) {
        g->SetInteractable(opened);
        g->SetBlocksRaycasts(opened);
    }
    if (CurrentMenu* m = Menu.Get()) {
        if (opened)
            m->LockInput();
        else
            m->UnlockInput();
    }
    UpdateActiveShow();
}

// KeyboardActive admits one routine at a time; the routine sets it after opening the keyboard and
// clears it on any ending.
void ChatControl::FocusToSend() {
    if (!KeyboardActive) StartRoutine(&ChatControl::KeyboardRoutine);
}

Routine ChatControl::KeyboardRoutine() {
    TouchKeyboard& keyboard = TouchKeyboard::Get();
    keyboard.Open("");
    KeyboardActive = true;
    while (true) {
        co_await EndOfFrame();
        const TouchKeyboard::Status status = keyboard.GetStatus();
        if (status == TouchKeyboard::Status::Visible) continue;
        // A cancel or a hidden keyboard (focus lost) ends the routine too, so the keyboard can open
        // again; only "done" sends.
        KeyboardActive = false;
        // Sends the keyboard's own text directly, without going through Field, so the field's
        // content is neither read nor cleared.
        if (status == TouchKeyboard::Status::Done) DoSendMessage(keyboard.Text());
        co_return;
    }
}

void ChatControl::ChangeChatPosition(GamemodeChatPosition position) {
    if (position == currentChatPosition) return;
    // The loop does not stop at a match: if two entries name the same position, the later one
    // decides the parent and the stored index.
    for (std::size_t i = 0; i < ChatPositionList.size(); ++i) {
        const ChatPositionContainer& c = ChatPositionList[i];
        if (c.Position != position) continue;
        RectTransform* target = c.Parrent.Get();
        RectTransform* moving = ChatPositionToReposition.Get();
        if (target && moving) {
            Transform& t = moving->GetTransform();
            t.SetParent(&target->GetTransform(), false);
            // Resets scale, rotation and offset after the change of parent, so the chat sits at
            // the new container's anchor without leftovers from the old place.
            t.SetLocalScale({1, 1, 1});
            t.SetLocalRotation(Quaternion::Identity());
            moving->SetAnchoredPosition({0, 0});
        }
        currentChatPositionId = int(i);
    }
    currentChatPosition = position;
}

void ChatControl::EventWaitPlayers(uint8_t NeedPlayers) {
    if (RView) RView->RPC<&ChatControl::WaitPlayersMessage>(thisType(), RpcTarget::All, NeedPlayers);
}

void ChatControl::PlayerWasConnected(const std::string& name) {
    if (RView) RView->RPC<&ChatControl::ShowConnected>(thisType(), RpcTarget::All, name);
}

void ChatControl::PlayerWasDisconnected(const std::string& name) {
    if (RView) RView->RPC<&ChatControl::ShowDisconnected>(thisType(), RpcTarget::All, name);
}

// Other clients ask the master to start the mute, so the broadcast and its 30 s timer run in one
// place.
void ChatControl::MuteCommuticate() {
    if (VantrelNetwork::IsMasterClient())
        StartMute();
    else if (RView)
        RView->RPC<&ChatControl::RpcStartMute>(thisType(), RpcTarget::MasterClient);
}

void ChatControl::StartMute() {
    if (RView) RView->RPC<&ChatControl::SetMute>(thisType(), RpcTarget::AllBuffered, true);
    // Each purchase lifts the mute 30 s after itself: a second one bought meanwhile does not extend it.
    CallAfter(30.0f, &ChatControl::StopMute);
}

// Can run when the mute is already off: starts at 0 s and 20 s lead to calls at 30 s and 50 s, and
// the second merely sets false again.
void ChatControl::StopMute() {
    if (RView) RView->RPC<&ChatControl::SetMute>(thisType(), RpcTarget::AllBuffered, false);
}

// The round start reaches this handler on each subscribed client; the master check leaves a single
// broadcast.
void ChatControl::ClearMute() {
    if (VantrelNetwork::IsMasterClient()) StopMute();
}

void ChatControl::RpcStartMute() {
    if (VantrelNetwork::IsMasterClient()) StartMute();
}

// The flag stops Send and DoSendMessage, commands included. Incoming messages and system lines are
// still shown.
void ChatControl::SetMute(bool b) {
    MuteActive = b;
    if (SceneObject* mute = MuteActiveObject.Get()) mute->SetActive(b);
}

void ChatControl::NewGamemodeMessage(std::string msg, uint64_t PlayerToken) {
    const HudPlayers::Sender sender = HudPlayers::Find(PlayerToken);
    // A message from a player this client cannot find is dropped, since there is no name to show
    // for it.
    if (!sender.exists) return;
    AddMessage(sender.modeName, msg, PlayerToken, true);
}

void ChatControl::TeamMessage(std::string PlayerName, std::string msg, uint64_t PlayerToken,
                              bool isPlayerMessage, int32_t Channal, Color color) {
    const HudPlayers::Sender me = HudPlayers::Local();
    // Mirrors the sender's choice of channel: a living player with voice number 2 sees lines sent
    // on 2, and one who is not alive sees those sent on 15.
    const int32_t mine = me.alive ? me.voiceNumber : 15;
    if (Channal != mine) return;
    if (msgActive() > 100) AnyCanRemoved();
    // A team line is always a player's own text, whatever its flag says.
    AddRows(PlayerName, msg, PlayerToken, isPlayerMessage, color, true, true);
}

void ChatControl::NewMessage(std::string PlayerName, std::string msg, uint64_t PlayerToken,
                             bool isPlayerMessage) {
    AddMessage(PlayerName, msg, PlayerToken, isPlayerMessage);
}

static std::string TextOf(const Ref<Translator>& t) {
    Translator* tr = t.Get();
    return tr ? tr->LastText() : std::string();
}

// Not a player message, so no name prefix or avatar is added, yet drawn literally because the line
// contains a player's name.
void ChatControl::ShowConnected(std::string p) {
    AddRows(" ", p + " " + TextOf(Connected), 0, false, DefaultMessageColor, false, true);
}

void ChatControl::ShowDisconnected(std::string p) {
    AddRows(" ", p + " " + TextOf(Disconnected), 0, false, DefaultMessageColor, false, true);
}

void ChatControl::WaitPlayersMessage(uint8_t howMuch) {
    if (msgActive() > 100) AnyCanRemoved();
    AddMessage(" ", TextOf(TooLowPlayerText) + " " + std::to_string(howMuch), 0, false);
}

// Literal drawing follows isPlayerMessage here, so the game's own lines may carry markup such as
// colour tags.
void ChatControl::AddMessage(const std::string& PlayerName, const std::string& msg, uint64_t playerToken,
                             bool isPlayerMessage) {
    AddRows(PlayerName, msg, playerToken, isPlayerMessage, DefaultMessageColor, false, isPlayerMessage);
}

// Passing a colour also marks the line as coloured, which in AddRows only drops the colon after
// the name when a long message gets a separate name row.
void ChatControl::AddMessage(const std::string& PlayerName, const std::string& msg, uint64_t playerToken,
                             bool isPlayerMessage, Color color) {
    AddRows(PlayerName, msg, playerToken, isPlayerMessage, color, true, isPlayerMessage);
}

void ChatControl::AddRows(const std::string& PlayerName, const std::string& msg, uint64_t playerToken,
                          bool isPlayerMessage, Color color, bool coloured, bool literal) {
    std::shared_ptr<Texture> avatar;
    if (isPlayerMessage && playerToken != 0) avatar = HudPlayers::Avatar(playerToken);
    const std::size_t length = Utf16Length(msg);
    // The limit counts the message alone, so a player's name may make the row longer than 40
    // characters. An empty message still takes one row.
    if (length <= RowCharacters) {
        MessageHelper* row = FindEmpryMessage();
        if (!row) return;
        if (isPlayerMessage)
            row->SetMSG(PlayerName + ": " + msg, color, avatar, literal);
        else
            row->SetMSG(msg, color, literal);
    } else if (!isPlayerMessage && msg.find("<color=") != std::string::npos) {
        // A long system line with a colour tag stays in one row, because cutting it every 40
        // characters could split the tag.
        if (MessageHelper* row = FindEmpryMessage()) row->SetMSG(msg, color, literal);
    } else {
        // A long player message gets its name and avatar in a row of their own. With 95
        // characters, four rows follow in total: the name, then pieces of 40, 40 and 15.
        if (isPlayerMessage)
            if (MessageHelper* row = FindEmpryMessage())
                row->SetMSG(coloured ? PlayerName : PlayerName + ":", color, avatar, literal);
        for (std::size_t at = 0; at < length; at += RowCharacters)
            if (MessageHelper* row = FindEmpryMessage())
                row->SetMSG(Substring(msg, at, RowCharacters), color, literal);
    }
    UpdateActiveShow();
}

// Returns the first free row in pool order, or adds two and returns the first of them. The result
// is null when no row could be made, so callers must check. AddRows relies on SetMSG marking the
// row as active; otherwise its next piece would get the same row.
MessageHelper* ChatControl::FindEmpryMessage() {
    for (const MSGProto& m : Helpers)
        if (!m.Active() && m.Helper) return m.Helper.Get();
    const std::size_t first = Helpers.size();
    NewMSG(2);
    return first < Helpers.size() ? Helpers[first].Helper.Get() : nullptr;
}

// Clones the template row under Parent and adds nothing if either is missing. Copies without a
// MessageHelper are not pooled, so fewer rows than asked for may be added.
void ChatControl::NewMSG(int howMuch) {
    MessageHelper* proto = ReadyHelper.Get();
    Transform* parent = Parent.Get();
    if (!proto || !parent) return;
    for (int i = 0; i < howMuch; ++i) {
        SceneObject& copy = Runtime::Get().Instantiate(proto->Owner(), parent);
        Transform& t = copy.GetTransform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(Quaternion::Identity());
        t.SetLocalScale({1, 1, 1});
        t.SetAsLastSibling();
        MessageHelper* row = copy.GetComponent<MessageHelper>();
        if (!row) continue;
        // Read before the push, so the id equals the row's index in Helpers; removing entries from
        // the middle of the list would break that match.
        row->id = int(Helpers.size());
        row->Chat = this;
        row->End();
        Helpers.push_back({row});
    }
}

// Ends each row that is marked as removable. If there is none, the pool grows by one row instead
// of taking a line still in use.
bool ChatControl::AnyCanRemoved() {
    bool any = false;
    for (const MSGProto& m : Helpers)
        if (MessageHelper* h = m.Helper.Get(); h && h->isCanRemoved) {
            h->End();
            any = true;
        }
    if (!any) NewMSG(1);
    return true;
}

void ChatControl::UpdateActiveShow() {
    for (const MSGProto& m : Helpers) {
        MessageHelper* h = m.Helper.Get();
        if (!h) continue;
        // An open chat shows each row in use, a closed one only rows whose ActiveShow is set.
        // OpenChat must therefore call this after changing opened.
        h->SetActive(opened ? h->CurrentActive : h->ActiveShow);
    }
    UpdateScrollRect();
}

void ChatControl::UpdateScrollRect() {
    RectTransform* content = ScrollRect.Get();
    if (!content) return;
    // With a row height of 50, three active rows need 150 and get the minimum of 230, while six
    // get 300. The width is kept.
    content->SetSizeDelta({content->SizeDelta().x, std::max(230.0f, RowHeight * float(msgActive()))});
    // A closed chat returns to its starting scroll position; an open one keeps the place the
    // player scrolled to.
    if (!opened) content->SetAnchoredPosition({0, 0});
}

}  // namespace vantrel
