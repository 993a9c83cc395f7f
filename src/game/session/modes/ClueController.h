#pragma once
// The murder mode's items: the clue lying in the map, the body's clue counter and the knife and gun
// that the body's role items hand out.
#include <cstdint>

#include "game/session/GameMode_Base.h"
#include "game/weapons/ItemDataBase.h"

namespace vantrel {

class Gamemode_Murder;
class InventoryMilitary;
class Translator;

/// A clue in the map: taken once with E, counted toward the gun, replaced elsewhere by the mode.
class ClueController : public ItemDataBase {
public:
    static void Describe(Type<ClueController>& type);

    bool alreadyTaken = false;
    /// Set on the owner once a removal was asked for; the mode then treats the clue as gone.
    bool DestroyRequested = false;

    const TypeInfo& thisType() const override;
    void InvokeMeDown() override;
    void DestroyAll() override;

protected:
    void StartUp() override;
};

/// Hands the murder role's weapons to the local body: the knife to the killer at each round start,
/// the gun when the clue counter asks for it.
class Murder_PlayerRoleItems : public GameMode_Base {
public:
    static void Describe(Type<Murder_PlayerRoleItems>& type);

    Ref<Translator> YouGotGun;
    Ref<Translator> YouGotKnife;
    Ref<InventoryMilitary> Inventory;
    Ref<Gamemode_Murder> Gamemode;

    void PrepareKnife();
    void PrepareMagnum();
    /// Fills slot `toItemID` from saved loadout item `FromSaveID`; an unknown weapon resets the loadout
    /// and is tried once more.
    virtual void PrepareWeapon(int16_t toItemID, int16_t FromSaveID);
    void OnRoundStarted();

protected:
    void StartMe() override;
    void OnDestroy() override;

private:
    bool Mine() const;
    static bool LocalIsKiller();
    static void Notice(const Ref<Translator>& text);
};

/// Counts the clues the local player takes; the third hands out the gun, once.
class MurderClueController : public GameMode_Base {
public:
    static void Describe(Type<MurderClueController>& type);

    static inline Ref<MurderClueController> instance;

    Ref<Murder_PlayerRoleItems> RoleItems;
    int32_t ClueCount = 0;
    int32_t ClueCountToGetGun = 3;
    bool MagnumGeted = false;
    Ref<Translator> ClueNameTranslator;
    /// {0} the count, {1} the count needed.
    Ref<Translator> ClueAdded;

    std::string ShowName() const;
    void AddClue();

protected:
    void StartMe() override;
    void OnDestroy() override;

private:
    void Notice();
};

}  // namespace vantrel
