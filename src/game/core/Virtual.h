#pragma once
// The process-wide service component: the event hub, JSON conversion of records, build constants, and
// the network time and connectivity check that it reads at creation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Dates.h"
#include "engine/scene/Component.h"
#include "game/core/ItemKinds.h"

namespace vantrel {

class GlobalInGame;
class GamemodeDB;
class AppearanceDB;
class SaveController;
namespace web {
class WebRequest;
}

enum class GamePlatform : int32_t { Android = 1 };

/// Services every part of the game reaches through Virtual::v; kept across scenes.
class Virtual : public Component {
public:
    static void Describe(Type<Virtual>& type);

    static inline Ref<Virtual> v;
    static Virtual* instance() { return v.Get(); }

    std::string GooglePlayStoreURL;
    Ref<SaveController> Save;
    /// Designer data, only read: the build has one main mode, and which.
    bool HasMain = false;
    GamemodeType MainGamemode = GamemodeType::None;

    /// The hub, made on first use and kept for the whole process.
    static GlobalInGame& GlobalInGameEvents();
    static bool hasEvents();

    /// The profile's name; an empty one is first filled from the current account, without saving.
    /// Empty when there is no profile.
    static std::string GetMyName();
    static void SetMyName(const std::string& name);
    /// The current account provider's name for a new player.
    static std::string GenerateName();

    // Records as JSON bytes ---------------------------------------------------------------------
    /// UTF-8 JSON without a byte-order mark; `Encrypt` has no effect. T gives ToJson().
    template <class T>
    static std::vector<uint8_t> Serialize(const T& o, bool Encrypt = false) {
        (void)Encrypt;
        const std::string text = o.ToJson();
        return {text.begin(), text.end()};
    }
    /// Throws "Json zero data deserialization" for no bytes, and the reader's error for bad JSON.
    template <class T>
    static T Deserialize(std::span<const uint8_t> data, bool Encrypted = false) {
        (void)Encrypted;
        RefuseEmpty(data.size());
        return T::FromJson(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    static void RefuseEmpty(std::size_t size);

    // The network facade ------------------------------------------------------------------------
    /// Where the network engine plugs in; until it does, these calls only log.
    struct NetworkHooks {
        std::function<void(const std::string& playerName, const std::string& friendId)> SetPlayer;
        std::function<void()> ConnectToLB;
        std::function<void()> LeaveRoom;
    };
    static inline NetworkHooks Network;
    /// Gives the network the profile's name and friend id, then connects to the load balancer.
    static void Connect();
    /// Remembers whether the connection was lost, for the menu's notice, then leaves the room.
    static void Disconnect(bool ConnectionLost);

    // Game data ---------------------------------------------------------------------------------
    /// The modes of the resource cache's list, read on first use and then kept.
    static const std::vector<GamemodeDB*>& Gamemodes();
    /// The kind's catalogue, loaded on every call.
    static AppearanceDB* GetAppearanceDB(AppearanceType type);

    // Build constants ---------------------------------------------------------------------------
    static inline std::string CurrentVersion = "2";
    static constexpr GamePlatform Platform = GamePlatform::Android;
    static constexpr bool MobilePlatfrom = true;
    static constexpr float StandardFixedTimeStep = 0.02f;
    static inline const std::string ApplicationID;
    std::string GlobalGameURL() const { return GooglePlayStoreURL; }
    static std::string BundlePlatformName() { return "Android"; }

    // Network time ------------------------------------------------------------------------------
    /// Read once at creation; the minimum date when no source answered.
    static inline DateTime StartTime;
    /// The daytime service, then the two date servers, each within its own time limit; the minimum
    /// date when none answers.
    static DateTime GetNistTime();
    static DateTime GetTimeGlobal() { return GetNistTime(); }
    /// The date in a daytime reply: 17 characters at index 7, "yy-MM-dd HH:mm:ss" in UTC.
    static std::optional<DateTime> ParseDaytime(std::string_view reply);

    // Connectivity ------------------------------------------------------------------------------
    /// Records the outcome of a finished check and starts a new one.
    static void StartPing(bool now);
    static bool PingIsDone();
    static bool PingInProgress();
    /// Whether a check has told that the check page answers 204.
    static bool ThereIsNetwork(bool startNewPing);
    /// Forgets every check; for tests.
    static void ResetPing();

private:
    void OnAwake() override;
};

}  // namespace vantrel
