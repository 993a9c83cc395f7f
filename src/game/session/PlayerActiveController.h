#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

/// Watches the local user's input and sends a player who has been idle too long back to the menu;
/// one for the process, kept across scenes.
class PlayerActiveController : public Component {
public:
    static void Describe(Type<PlayerActiveController>& type);

    static inline Ref<PlayerActiveController> instance;
    static PlayerActiveController* Instance() { return instance.Get(); }

    float LastNewTouchTime = 0, LastMouseMoveTime = 0, LastPlayerMoveTime = 0;  // engine time
    float TimeForKick = 240;                                                    // seconds
    int32_t BeforePlayerCheck = 0;
    float ActivityTimeDelta = 0;  // seconds

    float NewTouchTime() const;
    float MouseMoveTime() const;
    float PlayerMoveTime() const;
    void UpdateMouseTime();
    void UpdatePlayerMoveTime();
    void NoUpdate();

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnSceneChanged(const std::string& scene);
};

}  // namespace vantrel
