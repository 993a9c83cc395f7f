#pragma once
// The friends panel: the saved friends with their online and in-room state from the load balancer,
// joining a friend's room, removing a friend, the own token and adding a friend by token.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/network/wire/LoadBalancerMessages.h"

namespace vantrel {

class InputField;
class Label;
class Panel;
class RectTransform;
class SceneObject;
class Texture;
class Transform;
class FriendsHelper;

/// One friend as last reported.
struct FriendContainer {
    std::string Name;
    FriendInfoPacket Friend;
    bool isOnline = false;
    bool isOnServer = false;
    std::string Avatar;
    std::string Token;
    std::string ServerName;
    /// The friend's picture from the saved address, square; the default avatar until it arrives.
    std::shared_ptr<Texture> GetAvatar() const;
    /// Joins the friend's room (through the password prompt for a password room); in a room, leaves it.
    void Connect() const;
};

/// The one friends panel of the process.
class FriendsSystem : public Component {
public:
    static void Describe(Type<FriendsSystem>& type);

    static inline Ref<FriendsSystem> instance;
    bool isOpenned() const { return open_; }

    Ref<SceneObject> Main, ActiveObject, FriendsPreset;
    /// Height of one row.
    float RowHeight = 72;
    Ref<RectTransform> Parrent;
    std::vector<FriendContainer> Friends;
    std::vector<Ref<FriendsHelper>> Helpers;
    Ref<Label> Online, AllFriends;
    Ref<Transform> AddFriendButton;
    Ref<SceneObject> YourTokenMenu, AddPlayerByTokenMenu, CheckID;
    Ref<InputField> YouToken, AddToken;
    /// The own-token and add dialogs are showing.
    bool YourTokenActive = false, AddTokenActive = false;
    int Step = 0;

    void ChangeShow();
    /// Not bound in the game: the menu and the pause page toggle with ChangeShow.
    void Show();
    void Close();
    void LoadFriends(bool Now);
    void UpdateFriends();
    void WorkOnUpdatedFriendList();
    void TheLoadFriends() { LoadFriends(false); }
    void ShowYourTokenDialog();
    void CloseYourTokenDialog();
    void ShowAddTokenDialog();
    void HideAddTokenDialog();
    void HideCheckID();
    void AddPlayerByToken();
    void AddFriend(const std::string& Token, const std::string& Name, const std::string& Avatar);

    /// A new token: the checksum of a random GUID's text, "-", the text.
    static std::string GenerateID();
    static std::string MyGlobalToken();
    /// Blanks and tabs removed; longer than 9, with a "-" whose left side is the right side's checksum.
    static bool ValidToken(const std::string& token);
    static std::string StripBlanks(const std::string& typed);
    static int64_t SumStrings(const std::vector<std::string>& strings);
    static int32_t GetIntFromString(const std::string& text);

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void FastRefresh();
    void SceneChanged(const std::string&) { Close(); }
    bool open_ = false;
};

/// One row of the friends panel.
class FriendsHelper : public Component {
public:
    static void Describe(Type<FriendsHelper>& type);
    Ref<SceneObject> All;
    Ref<Label> PlayerName;
    Ref<Panel> Avatar;
    Ref<SceneObject> JoinButton, Online, Offline, RemoveButton;
    FriendContainer Container;
    /// The row was shown by its last preparation.
    bool LastEnabled = false;
    void Prepare(bool shown, const FriendContainer& friendInfo);
    void Connect() { Container.Connect(); }
    void Remove();

private:
    void OnAwake() override;
};

}  // namespace vantrel
