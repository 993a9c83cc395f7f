#pragma once
// Two sub-pages of the lobby: creating a room (mode and map grids, name, limit, password and rule
// switches) and quick join (a random open room of the chosen mode, map and limit).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"
#include "game/core/ServerGameSetting.h"
#include "game/menu/MenuBaseScript.h"
#include "game/network/wire/RoomData.h"

namespace vantrel {

class InputField;
class MultiplayerSwitcher;
class SceneObject;
class ServerView;
class Golf_MenuNewField;
class Texture;
class Toggle;
class Translator;
class UI_SelectBase;

/// The widgets of one rule set: shown while its mode is chosen.
struct GamemodeSettings {
    static const std::vector<RecordMember<GamemodeSettings>>& Members();
    int32_t Gamemode = 0;
    std::vector<Ref<SceneObject>> GameObjects;
};

template <>
struct FieldTraits<GamemodeSettings> : RecordTraits<GamemodeSettings> {};

/// The create page's widgets of one platform.
struct ServerCreatorObjects {
    static const std::vector<RecordMember<ServerCreatorObjects>>& Members();
    Ref<SceneObject> All;
    int32_t Platform = 1;
    Ref<UI_SelectBase> Maps, Gamemode;
    Ref<SceneObject> PasswordObject;
    Ref<InputField> ServerName;
    Ref<SceneObject> MapSelectAll;
    std::vector<GamemodeSettings> GM_Settings;
};

template <>
struct FieldTraits<ServerCreatorObjects> : RecordTraits<ServerCreatorObjects> {};

/// The create page.
class ServerCreator : public MenuBaseScript {
public:
    static void Describe(Type<ServerCreator>& type);
    std::vector<ServerGameSetting> ServerGameSettings;
    int CurrentPlayers = 16;
    int GamemodeID = -1;
    int MapID = -1;
    std::string Password, RoomName;
    Ref<MultiplayerSwitcher> Switcher;
    Ref<Translator> AnyText;
    std::string AnyGamemode, AnyMap;
    std::vector<ServerCreatorObjects> Objects;
    int InGameMaps = 0;

    void TheMenuOpened() override;
    void ChangeGameMode(int id);
    void ChangeMap(int id) { MapID = id - 1; }
    void ChangePlayers(int how) { CurrentPlayers = how; }
    void SetPassword(const std::string& txt) { Password = txt; }
    void SetRoomName(const std::string& txt) { RoomName = txt; }
    std::string GetGameSetting(const std::string& Key, const std::string& DefaultValue);
    void ChangeGameSetting(const std::string& Key, const std::string& NewValue);
    void SetServerSetting(const std::string& Key, const std::string& Value) { ChangeGameSetting(Key, Value); }
    void CreateServer();
    /// The chosen platform's widgets; none when there are none.
    ServerCreatorObjects* Chosen();

private:
    void OnAwake() override;
    void RebuildMaps();
    bool Ready = false;
    int id = 0;
};

/// A toggle for one room rule.
class ServerGameSettingChangeBase : public Component {
public:
    static void Describe(Type<ServerGameSettingChangeBase>& type);
    std::string Key;
    bool Default = false;
    std::string TrueValue = "True", FalseValue = "False";
    Ref<Toggle> MyToggle;
    virtual void StateChanged(bool) {}
};

/// A rule toggle of the create page.
class ServerMPGameSetting : public ServerGameSettingChangeBase {
public:
    static void Describe(Type<ServerMPGameSetting>& type);
    Ref<ServerCreator> Creator;
    void StateChanged(bool NewValue) override;

private:
    void OnAwake() override;
};

/// A rule toggle of the golf singleplayer page: the same as the create page's, kept in that page's rules.
class ServerSingleplayerGameSetting : public ServerGameSettingChangeBase {
public:
    static void Describe(Type<ServerSingleplayerGameSetting>& type);
    Ref<Golf_MenuNewField> Singleplayer;
    void StateChanged(bool NewValue) override;

private:
    void OnAwake() override;
};

/// The quick-join widgets of one platform.
struct RandomRoomObjects {
    static const std::vector<RecordMember<RandomRoomObjects>>& Members();
    Ref<SceneObject> All;
    int32_t Platform = 1;
    Ref<UI_SelectBase> Gamemode, Maps;
    Ref<SceneObject> MapAll, NotFindMessage;
};

template <>
struct FieldTraits<RandomRoomObjects> : RecordTraits<RandomRoomObjects> {};

/// The quick-join page.
class RandomRoom : public MenuBaseScript {
public:
    static void Describe(Type<RandomRoom>& type);
    int Players = 24;
    int GameMode = -1;
    int Map = -1;
    Ref<Translator> Any;
    std::string AnyGamemode, AnyMap;
    Ref<ServerCreator> Creator;
    Ref<ServerView> ServerList;
    std::vector<RandomRoomObjects> Objects;

    void TheMenuOpened() override;
    void SetGamemode(int value);
    void SetMap(int value);
    void SetPlayers(int howMuch) { Players = howMuch; }
    /// The rooms that quick join may draw from, in list order.
    std::vector<RoomData> Candidates(const std::vector<RoomData>& rooms) const;
    void FindRoom();
    /// Joins one of the candidates of `rooms`; a press while the last join is still under way does
    /// nothing, so one press is one join.
    void FindRoomIn(const std::vector<RoomData>& rooms);
    /// A join was asked for and has neither arrived, failed nor outlived `JoinWait` seconds.
    bool Joining() const;
    /// How long a join that the network never answers holds further presses back.
    static constexpr float JoinWait = 10;
    void CloseNotFind();
    void RefreshServerList();
    void ThrowSettingsToCreate();
    RandomRoomObjects* Chosen();

private:
    void RebuildMaps();
    void OnAwake() override;
    void JoinEnded() { joining_ = false; }
    bool Ready = false, subscribed_ = false, joining_ = false;
    float joinAskedAt_ = 0;
    int id = 0;
};

}  // namespace vantrel
