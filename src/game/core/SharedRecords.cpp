/*
 * Builds the record of one piece of damage, finds its attacker again and moves it over the wire,
 * as it does the two base fields of an item. The overloads for the local player all end in the one
 * that takes whole-number damage, which gathers the player's data through Virtual. Serialize and
 * Deserialize are a pair with no field names between the values, so a change of order or type in
 * one must be made in the other.
 */
#include "game/core/SharedRecords.h"

#include <stdexcept>

#include "base/Text.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

AttackerInfo::AttackerInfo(std::string weapon, float dmg, int32_t karma, bool flamethrower,
                           uint64_t attackerPlayerID, bool hasDamagePosition, Vector3 damageFromPosition,
                           std::vector<std::string> helpInfo)
    : Weapon(std::move(weapon)),
      HelpInfo(std::move(helpInfo)),
      DMG(dmg),
      Karma(karma),
      Flamethrower(flamethrower),
      AttackerPlayerID(attackerPlayerID),
      HasDamagePosition(hasDamagePosition),
      DamageFromPosition(damageFromPosition) {}

AttackerInfo AttackerInfo::GenerateWorld(float dmg) {
    return AttackerInfo("World", dmg, 1000, false, 0, false, Vector3{});
}

AttackerInfo AttackerInfo::GenerateFromMyPlayer(int32_t dmg, const std::string& weapon,
                                                std::vector<std::string> helpInfo, bool flamethrower) {
    // Each link of this chain may be missing, and each gap ends in the same exception, since
    // karma, id and position all depend on the player and its body.
    Virtual* services = Virtual::v.Get();
    PlayerOnServer_Main* me = services ? services->MyPlayer() : nullptr;
    Transform* body = me ? me->SpawnedPlayerMovableTransform() : nullptr;
    if (!body) throw std::runtime_error("AttackerInfo GenerateFromMyPlayer: the local player has no body");
    return AttackerInfo(weapon, static_cast<float>(dmg), me->Karma, flamethrower, me->PlayerID, true,
                        body->Position(), std::move(helpInfo));
}

AttackerInfo AttackerInfo::GenerateFromMyPlayer(float dmg, const std::string& weapon, bool flamethrower) {
    // Damage goes in as 0 and is set afterwards because the called overload takes an integer: 12.5
    // passed through it would arrive as 12.
    AttackerInfo info = GenerateFromMyPlayer(0, weapon, {}, flamethrower);
    info.DMG = dmg;
    return info;
}

AttackerInfo AttackerInfo::GenerateFromMyPlayer(float dmg, bool flamethrower) {
    const WeaponController* held = WeaponController::instance.Get();
    // Without a weapon controller the name is empty and the record is still made.
    return GenerateFromMyPlayer(dmg, held ? held->CurrentWeapon.Weapon.Name : std::string(), flamethrower);
}

PlayerOnServer_Main* AttackerInfo::FindPlayer() const {
    Virtual* services = Virtual::v.Get();
    MainModeLoad* loader = services ? services->SafeMainModeLoad() : nullptr;
    return loader ? loader->GetPlayerByOwnerID(AttackerPlayerID) : nullptr;
}

void AttackerInfo::Serialize(DataWriter& writer) const {
    writer.PutClamped(Weapon);
    writer.PutUShort(static_cast<uint16_t>(HelpInfo.size()));
    for (const std::string& help : HelpInfo) writer.PutClamped(help);
    writer.PutFloat(DMG);
    writer.PutInt(Karma);
    writer.PutBool(Flamethrower);
    writer.PutULong(AttackerPlayerID);
    writer.PutBool(HasDamagePosition);
    // The coordinates travel only behind a true flag, so a record from GenerateWorld is three
    // floats shorter.
    if (HasDamagePosition) {
        writer.PutFloat(DamageFromPosition.x);
        writer.PutFloat(DamageFromPosition.y);
        writer.PutFloat(DamageFromPosition.z);
    }
}

void AttackerInfo::Deserialize(DataReader& reader) {
    Weapon = reader.GetStringClamped();
    const std::size_t count = reader.GetUShort();
    // Clearing first lets one record be read into repeatedly without keeping old entries.
    HelpInfo.clear();
    HelpInfo.reserve(count);
    for (std::size_t i = 0; i < count; ++i) HelpInfo.push_back(reader.GetStringClamped());
    DMG = reader.GetFloat();
    Karma = reader.GetInt();
    Flamethrower = reader.GetBool();
    AttackerPlayerID = reader.GetULong();
    HasDamagePosition = reader.GetBool();
    // With a false flag the earlier coordinates stay, so they mean something only while
    // HasDamagePosition is true.
    if (HasDamagePosition) {
        DamageFromPosition.x = reader.GetFloat();
        DamageFromPosition.y = reader.GetFloat();
        DamageFromPosition.z = reader.GetFloat();
    }
}

std::string AttackerInfo::ToString() const {
    return "Weapon " + Weapon + "\nDMG" + ToText(DMG) + "\n" + ToText(Karma) + "\nFlamethrower " +
           ToText(Flamethrower) + " \nHasDamagePosition " + ToText(HasDamagePosition);
}

void ItemBase::Serialize(DataWriter& writer) const {
    writer.PutClamped(Name);
    writer.PutBool(Empty);
}

void ItemBase::Deserialize(DataReader& reader) {
    Name = reader.GetStringClamped();
    Empty = reader.GetBool();
}

}  // namespace vantrel
