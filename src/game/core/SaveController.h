#pragma once
// Holds the live profile and moves it between memory and the current account provider: loads once at
// creation, saves right after start, every 60 seconds, whenever asked, and at quit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SaveData.h"

namespace vantrel {

/// The live profile's holder and saver.
class SaveController : public Component {
public:
    static void Describe(Type<SaveController>& type);

    static inline Ref<SaveController> instance;
    /// The profile's token in every provider's container.
    static constexpr const char* Token = "SaveController";

    SaveData Data;
    bool Loaded() const { return loaded_; }

    /// Replaces Data by the stored profile or a new one, and reports "SaveLoaded".
    void LoadAll();
    /// Hands the profile to the current provider and starts its save; only the live controller saves.
    void SaveAll();
    void NoUpdate() { SaveAll(); }
    void SaveAndQuit() { SaveAll(); }
    static void DisableRateUs();
    static void ReadyForRate();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    bool IsLive() const { return instance.Get() == this && loaded_; }
    bool loaded_ = false;
};

}  // namespace vantrel
