#pragma once
// The course modes, bunny-hop and surf: every player who reaches the finish gets a show of his own,
// and the round goes on.
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/modes/ShowVictoryBase.h"

namespace vantrel {

class Mobile;

/// The shared round engine of the course modes: a winner is announced and the round goes on.
class Gamemode_Course : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_Course>& type);
    /// Sends "ShowWinTeam" with the player id to all; does not end the round.
    void ShowVictory(uint64_t PlayerID) override;
};

/// Bunny-hop: one team; the clock ends the round.
class Gamemode_Bhop : public Gamemode_Course {
public:
    static void Describe(Type<Gamemode_Bhop>& type);
    const TypeInfo& thisType() const override;
    void FindTeamForMe(uint64_t PlayerID) override;
};

/// Surf: one team; only "/rtv" ends its map.
class SurfGamemode : public Gamemode_Course {
public:
    static void Describe(Type<SurfGamemode>& type);
    void ShowVictory(uint64_t PlayerID) override;
    /// Refuses for a registered player ("FindTeamForMe not working!").
    void FindTeamForMe(uint64_t PlayerID) override;
};

/// A finish volume: the local player's own body that enters it announces its player's victory.
class Bhop_VictoryCube : public Component {
public:
    static void Describe(Type<Bhop_VictoryCube>& type);

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// The local body that the volume holds. A body of several colliders reports an entry for each,
    /// and a hopping body brushes the edge: one entry pays once, until the body has been out a second.
    Ref<SceneObject> inside_;
    float leftAt_ = -1000;  // engine time the body last left
};

/// The surf finish volume; the same as the bunny-hop one.
class Surf_VictoryCube : public Bhop_VictoryCube {
public:
    static void Describe(Type<Surf_VictoryCube>& type);
};

/// Bunny-hop show: the winner is a player; the winner's peer alone counts the win and gets the coins.
class Bhop_ShowVictory : public FFA_ShowVictory {
public:
    static void Describe(Type<Bhop_ShowVictory>& type);
    void DoMoneyVictory(uint64_t PlayerID) override;
    /// The clock's time-out ends the round.
    virtual void TimeOut();

protected:
    void StartMe() override;
};

/// Surf show: the bunny-hop rewards, without the clock.
class Surf_ShowVictory : public Bhop_ShowVictory {
public:
    static void Describe(Type<Surf_ShowVictory>& type);

protected:
    void StartMe() override {}
};

/// Holds the jump key while on, with a fresh press at most every JumpRepeatTime.
class Bhop_AutoJump : public Component {
public:
    static void Describe(Type<Bhop_AutoJump>& type);

    bool JumpActive = false;
    Ref<vantrel::Mobile> Mobile;
    float JumpRepeatTime = 0.05f;  // seconds
    float LastJumpTime = 0;        // engine time
    Ref<SceneObject> JumpActiveIcon;
    bool Jumped = false;

    void ChangeJumpState();

private:
    void OnAwake() override;
    void OnUpdate() override;
};

}  // namespace vantrel
