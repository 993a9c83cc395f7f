#pragma once
// Holds the live profile and moves it between memory and the current account provider: loads once at
// creation, saves right after start, every 60 seconds, whenever asked, and at quit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SaveData.h"

namespace vantrel {

class Virtual;

/// A profile and the folder that its "Save" file goes to.
struct SaveContainer {
    SaveData data;
    std::string Path;
};

/// Writes a profile as JSON to a folder's "Save" file.
class SaveThread {
public:
    /// Replaces Path + "/Save" with the profile's UTF-8 JSON text; throws when the write fails.
    static void Save(const SaveContainer& container);
};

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
    /// The service singleton.
    static Virtual* GetVirtual();

    /// The number's JSON text as UTF-16 code units, two bytes each, low byte first.
    static std::vector<uint8_t> SerializeUINT64(uint64_t value);
    /// Reads such bytes back; throws on a text that is not an unsigned number.
    static uint64_t DeserializeUINT64(const std::vector<uint8_t>& bytes);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    bool IsLive() const { return instance.Get() == this && loaded_; }
    bool loaded_ = false;
};

}  // namespace vantrel
