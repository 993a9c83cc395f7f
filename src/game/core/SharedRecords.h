#pragma once
// Plain records that several parts of the game pass between each other, and the one-method listener
// types that their events use.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Object.h"

namespace vantrel {

class DataWriter;
class DataReader;
class Translator;
class Transform;
class Texture;
class SceneObject;
class ItemDataBase;
class PlayerOnServer_Main;
struct RaycastHit;
enum class SpriteLoadingError : int32_t;
enum class TypeOfWeapon : int32_t;
enum class Gender : int32_t;
enum class Person : int32_t;
enum class PlayerState : int32_t;

using VoidMethod = std::function<void()>;
using VoidMethodBool = std::function<void(bool newValue)>;
using VoidMethodString = std::function<void(const std::string& value)>;
using VoidIntMethod = std::function<void(int32_t newValue)>;
using VoidTwoIntMethod = std::function<void(int32_t newValue, int32_t newValue2)>;
using VoidFloatMethod = std::function<void(float newValue)>;
using VoidByteMethod = std::function<void(uint8_t newValue)>;
using VoidUlongMethod = std::function<void(uint64_t newValue)>;
using VoidTwoBool = std::function<void(bool b1, bool b2)>;
using VoidChatCommand = std::function<void(const std::string& command, const std::string& value)>;
class AttackerInfo;
using VoidAttackerInfo = std::function<void(AttackerInfo& info)>;
using VoidHitTransform = std::function<void(const RaycastHit& hit, Transform* tr)>;
using VoidInventoryItem = std::function<void(bool has, ItemDataBase* item)>;
using VoidTexture = std::function<void(Texture* txt)>;
using VoidSpriteLoadingError = std::function<void(const std::string& URL, SpriteLoadingError error)>;
using WeaponChanged = std::function<void(TypeOfWeapon weapon)>;
using ModelChanged = std::function<void(SceneObject* model, Object* animator, Gender gender)>;
using PersonChanged = std::function<void(Person TargetPerson)>;
using ControllerChanged = std::function<void(PlayerState NewState)>;

/// The source of one piece of damage; the one game record with a hand-written wire form.
class AttackerInfo {
public:
    std::string Weapon;
    std::vector<std::string> HelpInfo;
    float DMG = 0;
    int32_t Karma = 0;
    bool Flamethrower = false;
    uint64_t AttackerPlayerID = 0;
    bool HasDamagePosition = false;
    Vector3 DamageFromPosition{};

    AttackerInfo() = default;
    AttackerInfo(std::string weapon, float dmg, int32_t karma, bool flamethrower, uint64_t attackerPlayerID,
                 bool hasDamagePosition, Vector3 damageFromPosition, std::vector<std::string> helpInfo = {});

    /// Damage from the environment: "World", karma 1000, no attacker and no position.
    static AttackerInfo GenerateWorld(float dmg);
    /// Damage by the local player: its karma and id, from where its body stands. Throws when the
    /// local player has no living body, as no record can be made then.
    static AttackerInfo GenerateFromMyPlayer(int32_t dmg, const std::string& weapon,
                                             std::vector<std::string> helpInfo, bool flamethrower);
    static AttackerInfo GenerateFromMyPlayer(float dmg, const std::string& weapon, bool flamethrower);
    /// The weapon is the one the local player holds.
    static AttackerInfo GenerateFromMyPlayer(float dmg, bool flamethrower);
    /// The room's per-player object of the attacker; none once that player has left.
    PlayerOnServer_Main* FindPlayer() const;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Base of the networked item records; a derived record writes these two fields first.
class ItemBase {
public:
    virtual ~ItemBase() = default;
    std::string Name;
    bool Empty = false;

    virtual int16_t HowMuch() const { return 0; }
    virtual void SetHowMuch(int16_t) {}
    virtual void Serialize(DataWriter& writer) const;
    virtual void Deserialize(DataReader& reader);
};

enum class TeamShowType : int32_t { All = 0, OnlyForThisTeam = 1 };
enum class ChatType : uint8_t { GlobalAndTeam = 0, OnlyGlobal = 1, OnlyTeam = 2, No = 3 };
enum class DamagerParticleType : uint8_t { Default = 0, Wood = 1, Rock = 2, Metal = 3, Blood = 4 };

/// Round-start information of a role.
struct RoleStartInfo {
    Ref<Translator> Tip;
};

/// One team or role of a game mode; the mode's first role is the neutral team.
struct RoleInfo {
    std::string Name;
    Color color{0, 0, 0, 0};
    Ref<Translator> RoleName;
    Ref<Translator> VictoryText;
    int32_t TeamMaximal = 0;
    bool hasMaximal = false;
    float PersentOfAll = 0;
    bool isPriority = false;
    std::string MyTeamNameInPriority;
    int32_t UniqueTeamID = 0;
    int32_t MyPriorityTeamID = 0;
    int32_t MinimalPlayersToBe = 0;
    std::string PlayerResource;
    std::vector<Ref<Transform>> SpawnPoints;
    vantrel::TeamShowType TeamShowType = vantrel::TeamShowType::All;
    bool ShowThisTeam = false;
    vantrel::ChatType ChatType = vantrel::ChatType::GlobalAndTeam;
    vantrel::ChatType VoiceType = vantrel::ChatType::GlobalAndTeam;
    uint8_t VoiceNumber = 0;
    RoleStartInfo RoundBeginInfo;
    int32_t DeadAddTime = 30;
    bool KarmaLostForKillThisTeam = false;
    bool KarmaLostForKillOtherTeams = false;
    bool KarmaLostForKillMyTeamPlayers = true;
    std::string AchievementKey;
    std::string LeaderboardKey;
};

/// Hit effects for one kind of surface.
struct SourceList {
    DamagerParticleType ParticleType = DamagerParticleType::Default;
    std::vector<std::string> ClipList;
    std::vector<std::string> ImpactList;
};

/// Impact effects chosen by the hit object's tag; Hash is the tag's string hash, set when the weapon starts.
struct TagImpact {
    std::string TagName;
    uint64_t Hash = 0;
    std::vector<std::string> ResourceName;
};

/// What is spawned when an item is dropped.
struct DropItemData {
    std::string ItemName;
    std::string DropResource;
};

/// Declared for the designers' tools; nothing reads these.
struct RotationPack {
    Vector3 RotMin{}, RotMax{}, PosMin{}, PosMax{};
    Ref<Transform> Here;
};
struct PlayerOnServer {
    std::string Name;
    int32_t ViewID = 0, Team = 0, Score = 0, Kill = 0, Death = 0;
};
struct PlayerInList {
    Ref<PlayerOnServer_Main> Player;
};

}  // namespace vantrel
