#pragma once
// Small scene services of the sandbox: the edit-not-allowed notice, the play-time reward, the
// server-command buttons and the on-screen player-event buttons.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

class Translator;

/// The notice for a prop the local player may not edit.
class Sandbox_Message : public Component {
public:
    static void Describe(Type<Sandbox_Message>& type);
    static inline Ref<Sandbox_Message> Instance;

    Ref<Translator> EditNotAllowedPlayerName;  ///< a format with {0} for the owner's name
    Ref<Translator> EditNotAllowed;

    void ShowEditNotAllowedMessage(uint64_t PlayerID);
    /// The notice's text, as ShowEditNotAllowedMessage puts it in the chat.
    std::string EditNotAllowedText(uint64_t PlayerID);

private:
    void OnAwake() override;
};

/// Pays coins and progress for time played, first after FirstWaitTime, then every WaitTime.
class Sandbox_PrograssSystem : public Component {
public:
    static void Describe(Type<Sandbox_PrograssSystem>& type);

    double NextTime = 0;  ///< local clock, seconds
    float FirstWaitTime = 120;
    float WaitTime = 600;
    float AddMoney = 50;
    float AddExp = 30;
    Ref<Translator> AddExperience;

    void WorkProgress();

private:
    void OnAwake() override;
};

/// The buttons of the server-commands page.
class Sandbox_ServerCommands : public Component {
public:
    static void Describe(Type<Sandbox_ServerCommands>& type);
    void ClearAllProps();
    void ClearAllVehicles();
    void ClearMyProps();
    void ClearMyVehicles();
    static void ClearMine(bool vehiclesOnly);
};

/// On-screen buttons that raise named player events.
class PlayerEvent_OnPlayer : public Component {
public:
    static void Describe(Type<PlayerEvent_OnPlayer>& type);
    void SetEventDown(std::string Key);
    void SetEventPress(std::string Key);
    void SetEventUp(std::string Key);
};

/// Holds a named player event while its on-screen button is held: the press taps and holds it, the
/// release (or the button going away) lets it go.
class PlayerEvent_HoldButton : public Component {
public:
    static void Describe(Type<PlayerEvent_HoldButton>& type);
    std::string Key;
    Ref<PlayerEvent_OnPlayer> Events;

private:
    void OnAwake() override;
    void OnDisable() override;
    void Pressed();
    void Released();
    bool held_ = false;
};

}  // namespace vantrel
