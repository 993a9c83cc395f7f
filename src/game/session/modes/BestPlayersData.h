#pragma once
// The scene's store of best-player nominations, and its categories.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class Translator;
class VantrelSyncView;

struct PretendentsInBest {
    uint64_t PlayerID = 0;
    int32_t Value = 0;
};

/// One category of best players.
class BestBase : public Component {
public:
    static void Describe(Type<BestBase>& type);
    Ref<Translator> VictoryText;
    std::string BestCode;
    std::vector<PretendentsInBest> PlayersInPretending;
    void ClearData() { PlayersInPretending.clear(); }

private:
    void OnStart() override;
    Routine WaitForMode();
};

/// The best-players record of a map scene; registered with the event hub.
class BestPlayersData : public Component {
public:
    static void Describe(Type<BestPlayersData>& type);
    std::vector<Ref<BestBase>> BestList;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;

    /// The nomination hook; nominations are not recorded.
    void AddMyPretendent(const std::string& Code, int32_t howMuch) {
        (void)Code;
        (void)howMuch;
    }
    void ClearData();
    std::vector<BestBase*> Categories() const;

private:
    void OnAwake() override;
    void OnStart() override;
    Routine WaitForMode();
};

}  // namespace vantrel
