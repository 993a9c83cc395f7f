/*
 * Keeps the friends panel, which outlives scene changes, and the tokens by which players add each
 * other. LoadFriends asks the network about the saved tokens, WorkOnUpdatedFriendList turns the
 * answer into the Friends list, and UpdateFriends draws that list into reusable rows. Names and
 * pictures come from the save, while online state and room come from the answer. Most of this
 * rests while the panel is closed or the player is in a room. A row can then join its friend's
 * room, through ConnectQueueController if that room has a password.
 */
#include "game/menu/lobby/FriendsSystem.h"

#include <algorithm>

#include "base/Guid.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Virtual.h"
#include "game/menu/lobby/ConnectQueueController.h"
#include "game/network/VantrelNetwork.h"

namespace vantrel {

namespace {
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}

// Returns a pointer into the save's own data, or null without a save. It is fetched anew for each
// use, since the login scene destroys the save controller.
FriendsHander* SavedFriends() {
    SaveController* save = SaveController::instance.Get();
    if (!save) return nullptr;
    save->Data.FriendsHander.UpdateFriendID();
    return &save->Data.FriendsHander;
}
}  // namespace

// Tokens --------------------------------------------------------------------------------------------

int32_t FriendsSystem::GetIntFromString(const std::string& text) {
    int32_t sum = 0;
    for (char16_t unit : Utf8ToUtf16(text)) sum += unit;
    return sum;
}

int64_t FriendsSystem::SumStrings(const std::vector<std::string>& strings) {
    int64_t sum = 0;
    for (const std::string& s : strings) sum += GetIntFromString(s);
    return sum;
}

// The number in front is the unit sum plus the length of the text behind the dash. For a text "ab"
// it would be 195 + 2, giving "197-ab".
std::string FriendsSystem::GenerateID() {
    const std::string g = Guid::New().ToText();
    return std::to_string(GetIntFromString(g) + static_cast<int64_t>(Utf16Length(g))) + "-" + g;
}

std::string FriendsSystem::MyGlobalToken() {
    FriendsHander* friends = SavedFriends();
    return friends ? friends->MyFriendID : std::string();
}

std::string FriendsSystem::StripBlanks(const std::string& typed) {
    std::string token;
    // Blanks are dropped everywhere, not just at the ends, so a token pasted with a gap in the
    // middle still matches.
    for (char c : typed)
        if (c != ' ' && c != '\t') token += c;
    return token;
}

// Recomputes the number that GenerateID puts in front. "588-aaaaaa" passes, as 6 * 97 + 6 = 588
// and it has 10 units; "589-aaaaaa" fails on the sum and "197-ab" on its length. This catches
// typing errors; it does not tell whether such a player exists.
bool FriendsSystem::ValidToken(const std::string& token) {
    if (Utf16Length(token) <= 9) return false;
    // The first dash is the divider. Later ones belong to the text on the right and count in its
    // sum.
    const std::size_t dash = token.find('-');
    if (dash == std::string::npos) return false;
    const std::string left = token.substr(0, dash), right = token.substr(dash + 1);
    // Digits only, so a sign is refused before parsing.
    if (left.empty() || left.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto checksum = ParseInt64(left);
    // A row of digits too long for 64 bits yields no number and is refused too.
    return checksum && *checksum == GetIntFromString(right) + static_cast<int64_t>(Utf16Length(right));
}

// The panel -----------------------------------------------------------------------------------------

void FriendsSystem::Describe(Type<FriendsSystem>& type) {
    type.Field("Main", &FriendsSystem::Main);
    type.Field("ActiveObject", &FriendsSystem::ActiveObject);
    type.Field("FriendsPreset", &FriendsSystem::FriendsPreset);
    type.Field("RowHeight", &FriendsSystem::RowHeight);
    type.Field("Parrent", &FriendsSystem::Parrent);
    type.Field("Online", &FriendsSystem::Online);
    type.Field("AllFriends", &FriendsSystem::AllFriends);
    type.Field("AddFriendButton", &FriendsSystem::AddFriendButton);
    type.Field("YourTokenMenu", &FriendsSystem::YourTokenMenu);
    type.Field("AddPlayerByTokenMenu", &FriendsSystem::AddPlayerByTokenMenu);
    type.Field("CheckID", &FriendsSystem::CheckID);
    type.Field("YouToken", &FriendsSystem::YouToken);
    type.Field("AddToken", &FriendsSystem::AddToken);
    // The panel's state is published as "isOpenned" although the member is open_.
    type.State("isOpenned", &FriendsSystem::open_);
    type.State("YourTokenActive", &FriendsSystem::YourTokenActive);
    type.State("AddTokenActive", &FriendsSystem::AddTokenActive);
    type.Action("ChangeShow", &FriendsSystem::ChangeShow);
    type.Action("Close", &FriendsSystem::Close);
    type.Action("ShowYourTokenDialog", &FriendsSystem::ShowYourTokenDialog);
    type.Action("CloseYourTokenDialog", &FriendsSystem::CloseYourTokenDialog);
    type.Action("ShowAddTokenDialog", &FriendsSystem::ShowAddTokenDialog);
    type.Action("HideAddTokenDialog", &FriendsSystem::HideAddTokenDialog);
    type.Action("HideCheckID", &FriendsSystem::HideCheckID);
    type.Action("AddPlayerByToken", &FriendsSystem::AddPlayerByToken);
}

void FriendsSystem::OnAwake() {
    VantrelNetwork::OnFriendListUpdated.Add(this, &FriendsSystem::WorkOnUpdatedFriendList);
    Runtime::Get().SceneChanged.Add(this, &FriendsSystem::SceneChanged);
    open_ = false;
    SetShown(ActiveObject, false);
    SetShown(YourTokenMenu, false);
    SetShown(AddPlayerByTokenMenu, false);
    SetShown(CheckID, false);
    // A scene that brings its own copy of the panel ends up here: the copy destroys its own Main,
    // and the first one stays with its list and rows.
    if (instance && instance.Get() != this) {
        if (SceneObject* main = Main.Get()) Runtime::Get().Destroy(*main);
        return;
    }
    instance = this;
    if (SceneObject* main = Main.Get()) Runtime::Get().KeepAcrossScenes(*main);
    // Looks up the instance at the time of the call instead of capturing this, and does nothing
    // when there is none.
    FriendsHander::LoadFriends = [](bool now) {
        if (FriendsSystem* friends = instance.Get()) friends->LoadFriends(now);
    };
    CallRepeating(5, 5, &FriendsSystem::TheLoadFriends);
}

void FriendsSystem::OnDestroy() {
    // Only the current instance clears the hook. A duplicate being destroyed would otherwise cut
    // the surviving panel off from its callers.
    if (instance.Get() == this) FriendsHander::LoadFriends = nullptr;
}

void FriendsSystem::OnUpdate() {
    // Joining a room closes the panel, whichever way the join came about.
    if (open_ && VantrelNetwork::InRoom()) Close();
}

void FriendsSystem::Close() {
    if (open_) SetShown(ActiveObject, false);
    open_ = false;
}

// The flag is flipped before the two calls because both test it: on opening they request and draw,
// on closing they return at once.
void FriendsSystem::ChangeShow() {
    if (!Virtual::NetworkReady()) Virtual::Connect();
    open_ = !open_;
    LoadFriends(false);
    UpdateFriends();
    SetShown(ActiveObject, open_);
}

void FriendsSystem::Show() {
    if (!Virtual::NetworkReady()) Virtual::Connect();
    SetShown(ActiveObject, true);
    open_ = true;
    // Cancelled first so that calling Show twice leaves one half-second timer running. Closing
    // does not stop it; FastRefresh cancels itself on its next turn.
    CancelCall(&FriendsSystem::FastRefresh);
    CallRepeating(0.5f, 0.5f, &FriendsSystem::FastRefresh);
    LoadFriends(false);
    UpdateFriends();
}

void FriendsSystem::FastRefresh() {
    if (!open_) {
        CancelCall(&FriendsSystem::FastRefresh);
        return;
    }
    WorkOnUpdatedFriendList();
    LoadFriends(false);
    UpdateFriends();
}

// Now lifts only the need for an open panel. The load balancer connection and being outside a room
// are required either way.
void FriendsSystem::LoadFriends(bool Now) {
    if (!(open_ || Now) || !VantrelNetwork::IsConnectedToLB() || VantrelNetwork::InRoom()) return;
    FriendsHander* saved = SavedFriends();
    if (!saved) return;
    const std::vector<std::string> tokens = saved->GetFriendsTokenList();
    // With no saved friends nothing is requested, but the clean-up below still runs and empties
    // the list.
    if (!tokens.empty()) {
        VantrelNetwork::FindFriends(tokens);
        Log::Info("Request new friendlist");
    }
    // A removed friend disappears here without waiting for an answer. An added one appears only
    // when WorkOnUpdatedFriendList rebuilds the list.
    std::erase_if(Friends, [&](const FriendContainer& f) {
        return std::find(tokens.begin(), tokens.end(), f.Token) == tokens.end();
    });
    UpdateFriends();
}

void FriendsSystem::WorkOnUpdatedFriendList() {
    const std::vector<FriendInfoPacket> answer = VantrelNetwork::PlayerFriends();
    // An empty answer keeps the list as it is, so the rows do not vanish while nothing has
    // arrived.
    if (answer.empty()) return;
    FriendsHander* saved = SavedFriends();
    Friends.clear();
    for (const FriendInfoPacket& entry : answer) {
        FriendContainer f;
        f.Friend = entry;
        f.isOnline = entry.IsOnline;
        f.isOnServer = entry.IsInRoom;
        f.Token = entry.FriendID;
        if (entry.IsInRoom) f.ServerName = entry.Room.Name;
        // The answer identifies a friend by token; the name and picture to show are taken from the
        // saved entry. Without that entry the fields keep their defaults.
        if (saved)
            if (const Friend known = saved->GetFriend(entry.FriendID)) {
                f.Name = known->Name;
                f.Avatar = known->AvatarURL;
            }
        Friends.push_back(std::move(f));
    }
    UpdateFriends();
}

// Rows are reused: Helpers grows to the number of friends and is not shortened here. With 5 rows
// and 3 friends, rows 0 to 2 are filled and rows 3 and 4 hidden.
void FriendsSystem::UpdateFriends() {
    if (!open_) return;
    SceneObject* preset = FriendsPreset.Get();
    RectTransform* list = Parrent.Get();
    while (preset && list && Helpers.size() < Friends.size()) {
        SceneObject& row = Runtime::Get().Instantiate(*preset, &list->Owner().GetTransform());
        row.GetTransform().SetLocalPosition({0, 0, 0});
        row.GetTransform().SetLocalRotation(Quaternion::Identity());
        row.GetTransform().SetLocalScale({1, 1, 1});
        // A copy of the hidden template has not woken, so its row root is given here.
        FriendsHelper* helper = row.GetComponent<FriendsHelper>();
        if (helper && !helper->All) helper->All = &row;
        // Added even when the copy has no FriendsHelper. The loop counts entries, so skipping it
        // would create rows without end; the empty entry is passed over below.
        Helpers.emplace_back(helper);
    }
    int online = 0;
    for (std::size_t i = 0; i < Helpers.size(); ++i) {
        FriendsHelper* row = Helpers[i].Get();
        if (!row) continue;
        if (i < Friends.size()) {
            row->Prepare(true, Friends[i]);
        } else {
            row->Prepare(false, {});
        }
    }
    // Each flag adds 0 or 1.
    for (const FriendContainer& f : Friends) online += f.isOnline;
    if (Online) Online->SetText(std::to_string(online));
    if (AllFriends) AllFriends->SetText(std::to_string(Friends.size()));
    if (list) {
        const Vector2 size = list->SizeDelta();
        // One row more than there are friends: with a height of 50, 3 friends give 4 * 50 = 200.
        // The width stays.
        list->SetSizeDelta({size.x, RowHeight * static_cast<float>(Friends.size() + 1)});
    }
    // Done after the rows are created, so that a new sibling does not end up behind the button.
    if (Transform* add = AddFriendButton.Get()) add->SetAsLastSibling();
}

// Works as a switch: pressed while the dialog is visible, it closes it. The token is read anew at
// each opening.
void FriendsSystem::ShowYourTokenDialog() {
    if (YourTokenMenu && YourTokenMenu->ActiveSelf()) {
        CloseYourTokenDialog();
        return;
    }
    if (InputField* token = YouToken.Get()) token->SetText(MyGlobalToken());
    SetShown(YourTokenMenu, true);
    YourTokenActive = true;
}

void FriendsSystem::CloseYourTokenDialog() {
    SetShown(YourTokenMenu, false);
    YourTokenActive = false;
}

void FriendsSystem::ShowAddTokenDialog() {
    if (AddPlayerByTokenMenu && AddPlayerByTokenMenu->ActiveSelf()) {
        HideAddTokenDialog();
        return;
    }
    if (InputField* token = AddToken.Get()) token->SetText("");
    // Clears the notice of an earlier refusal, which would otherwise greet the player beside an
    // empty field.
    SetShown(CheckID, false);
    SetShown(AddPlayerByTokenMenu, true);
    AddTokenActive = true;
}

void FriendsSystem::HideAddTokenDialog() {
    SetShown(AddPlayerByTokenMenu, false);
    AddTokenActive = false;
}

void FriendsSystem::HideCheckID() {
    SetShown(CheckID, false);
}

// A malformed token leaves the dialog open with the notice, so it can be corrected. A well-formed
// one closes the dialog even if nothing was added, as with a friend already saved, the player's
// own token or no save.
void FriendsSystem::AddPlayerByToken() {
    const std::string token = StripBlanks(AddToken ? AddToken->Text() : std::string());
    if (!ValidToken(token)) {
        SetShown(CheckID, true);
        return;
    }
    FriendsHander* saved = SavedFriends();
    if (saved && !saved->AreWeFriends(token) && token != saved->MyFriendID) AddFriend(token, "Player", "");
    HideAddTokenDialog();
}

// Writes to the save only. The redraw works from Friends, which still holds the last answer.
void FriendsSystem::AddFriend(const std::string& Token, const std::string& Name, const std::string& Avatar) {
    if (FriendsHander* saved = SavedFriends())
        saved->AddFriend(std::make_shared<SavedFriend>(Token, Name, Avatar));
    UpdateFriends();
}

std::shared_ptr<Texture> FriendContainer::GetAvatar() const {
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    // The login scene destroys the sprite database, so it can be absent; the row then gets no
    // picture.
    return sprites ? sprites->FindOrStartLoadAvatarSprite(Avatar, IconType::Scale1x1) : nullptr;
}

void FriendContainer::Connect() const {
    if (!isOnline || !isOnServer) return;
    // On a server already, this press only leaves it; joining the friend takes another press.
    if (Virtual::onServer()) {
        Virtual::Disconnect(false);
        return;
    }
    KeyValueSetting usePassword;
    // A room with a password goes to the controller that asks for it. If there is none in the
    // scene, nothing happens, rather than a join without the prompt.
    if (Friend.Room.HasData("usePassword", usePassword) && ParseBool(usePassword.Value).value_or(false)) {
        if (ConnectQueueController* queue = Runtime::Get().FindFirst<ConnectQueueController>(true))
            queue->Connect(Friend.Room);
        return;
    }
    VantrelNetwork::JoinRoom(Friend.Room);
}

// A row ---------------------------------------------------------------------------------------------

void FriendsHelper::Describe(Type<FriendsHelper>& type) {
    type.Field("All", &FriendsHelper::All);
    type.Field("PlayerName", &FriendsHelper::PlayerName);
    type.Field("Avatar", &FriendsHelper::Avatar);
    type.Field("JoinButton", &FriendsHelper::JoinButton);
    type.Field("Online", &FriendsHelper::Online);
    type.Field("Offline", &FriendsHelper::Offline);
    type.Field("RemoveButton", &FriendsHelper::RemoveButton);
    type.Action("Connect", &FriendsHelper::Connect);
    type.Action("Remove", &FriendsHelper::Remove);
}

void FriendsHelper::OnAwake() {
    // UpdateFriends may have set this already on a copy that had not yet woken, so it is filled in
    // only when empty.
    if (!All) All = &Owner();
    SetShown(RemoveButton, true);
    if (JoinButton)
        if (Button* join = JoinButton->GetComponent<Button>())
            join->OnClick.Add(this, &FriendsHelper::Connect);
    if (RemoveButton)
        if (Button* remove = RemoveButton->GetComponent<Button>())
            remove->OnClick.Add(this, &FriendsHelper::Remove);
}

void FriendsHelper::Prepare(bool shown, const FriendContainer& friendInfo) {
    SetShown(All, shown);
    LastEnabled = shown;
    // Returns before the container is touched: a hidden row keeps its last friend, and the empty
    // one passed in is not used.
    if (!shown) {
        SetShown(JoinButton, false);
        return;
    }
    // A copy, because Friends is cleared and rebuilt with each answer while Remove still needs
    // this row's token.
    Container = friendInfo;
    if (PlayerName) PlayerName->SetText(friendInfo.Name);
    if (Avatar) Avatar->SetTexture(friendInfo.GetAvatar());
    SetShown(Online, friendInfo.isOnline);
    SetShown(Offline, !friendInfo.isOnline);
    SetShown(JoinButton, friendInfo.isOnServer);
}

// Deletes from the save; the list drops the entry when LoadFriends next compares it with the saved
// tokens.
void FriendsHelper::Remove() {
    if (SaveController* save = SaveController::instance.Get())
        save->Data.FriendsHander.DeleteFriend(Container.Token);
}

}  // namespace vantrel
