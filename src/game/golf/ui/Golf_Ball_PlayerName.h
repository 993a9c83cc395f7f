#pragma once
// The name tag that lies flat over a ball, turned toward the camera.
#include "engine/scene/Component.h"

namespace vantrel {

class PlayerOnServer_Golf;
class Transform;
class VantrelSyncView;
class WorldText;

/// Shows the ball owner's name over the ball once the owner's player state is known.
class Golf_Ball_PlayerName : public Component {
public:
    static void Describe(Type<Golf_Ball_PlayerName>& type);
    Ref<Transform> Pivot;
    Ref<Transform> tr;
    Ref<WorldText> PlayerName;
    Ref<PlayerOnServer_Golf> MyPlayer;
    Ref<VantrelSyncView> RView;
    bool RepeatCheckActive = false;
    bool HasPlayer = false;
    float angle = 0;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void FindPlayer();
};

}  // namespace vantrel
