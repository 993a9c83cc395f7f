#pragma once
// The hurry-up timer: ends a hole when everyone is done, or after a 60 s countdown for dawdlers.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"

namespace vantrel {

class Label;
class MainModeLoad;
class PlayerOnServer_Main;
class VantrelSyncView;
struct TypeInfo;

/// Watched on the master every second; every peer shows the countdown.
class Golf_TimeController : public CustomBehaviour {
public:
    static void Describe(Type<Golf_TimeController>& type);

    static inline Ref<Golf_TimeController> instance;
    static const TypeInfo& thisType();

    float DefaultTimeForLastPlayer = 60;  // seconds
    float CurrentTime = 60;
    bool TimerActive = false;
    bool CheckRoundActive = true;
    bool SyncedTimerActive = true;
    Ref<SceneObject> All;
    Ref<Label> HurryTime;
    Ref<MainModeLoad> Main;
    Ref<VantrelSyncView> RView;

    void ResetTimer();
    void EndRound();
    void SyncTimeChange(float t);
    /// Stops a running countdown without ending the hole (a master switch).
    void StopTimer();
    void SyncTime(bool active, float t);

    /// Whole seconds, ".", and two digits of hundredths.
    static std::string FormatTime(float seconds);
    /// Whether the watch starts a countdown: size registered, playing still play, idle of them dawdle.
    static bool NeedsCountdown(int32_t size, int32_t playing, int32_t idle);
    /// Whether some entry has a living ball.
    static bool HasPlayers(const std::vector<PlayerOnServer_Main*>& list);

protected:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;

private:
    void Watch();
    void Redraw();
    bool IsOwner() const;
};

}  // namespace vantrel
