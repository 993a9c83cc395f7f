#pragma once
// Side notices: a row for each player who finishes a hole, shown on every client for 5 s.
#include <cstdint>
#include <vector>

#include "game/hud/Playerlist.h"

namespace vantrel {

class Label;
class PlayerOnServer_Golf;

/// One side-notice row.
class Golf_UI_RightPlayerInfo_Pool : public Component {
public:
    static void Describe(Type<Golf_UI_RightPlayerInfo_Pool>& type);
    Ref<SceneObject> All;
    Ref<Transform> tr;
    Ref<Label> PlayerName, StrokeCount;
    bool Active_Status = false;
    Ref<PlayerOnServer_Golf> LastPlayer;
    bool hadPlayer = false;
    RoutineHandle lastCurotine;

    void Prepare(bool active, PlayerOnServer_Golf* player);
    void Prepare(bool active);
    void Disable();

private:
    void OnUpdate() override;
    Routine HideLater();
};

/// The golf side notices, pooled rows newest first.
class Golf_UI_RightPlayerInfo : public Gamemode_RightPlayerInfo_Base {
public:
    static void Describe(Type<Golf_UI_RightPlayerInfo>& type);
    static inline Ref<Golf_UI_RightPlayerInfo> instance;
    Ref<SceneObject> DefaultObject;
    std::vector<Ref<Golf_UI_RightPlayerInfo_Pool>> Pool;

    void Show(PlayerOnServer_Main* Player, bool SyncThrowNetwork) override;
    void Hide(PlayerOnServer_Main* Player, bool SyncThrowNetwork) override;
    void PreparePool() override;
    void GeneratePool(int32_t howMuch);
    int32_t FindFreeNumberInPool();

protected:
    void AwakeMe() override;
};

}  // namespace vantrel
