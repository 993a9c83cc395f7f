#pragma once
// The course registry of a golf map: its holes in playing order and the replicated current hole.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"

namespace vantrel {

class Golf_Hole_Controller;
class VantrelSyncView;
struct TypeInfo;

/// Knows the holes of the scene sorted by number and which one is played; the master chooses.
class Golf_Main_Controller : public CustomBehaviour {
public:
    static void Describe(Type<Golf_Main_Controller>& type);

    static inline Ref<Golf_Main_Controller> instance;
    static Golf_Main_Controller* Instance() { return instance.Get(); }
    static const TypeInfo& thisType();

    Ref<VantrelSyncView> RView;
    std::vector<Ref<Golf_Hole_Controller>> HoleList;
    int32_t CurrentHoleNumber = 0;
    std::string LeaderboardKey;

    /// Builds the hole list when it is missing or empty.
    void CheckHoleList();
    int32_t HoleCount();
    /// The hole being played, or none for an empty course or a number outside it.
    Golf_Hole_Controller* CurrentHole();
    /// The hole at that index, or none.
    Golf_Hole_Controller* Hole(int32_t index);
    /// Master only: makes the hole current on every peer and starts its fly-by.
    void SetCurrentHoleNumber(int32_t number);
    VantrelSyncView* View() const { return RView.Get(); }

    void SyncHole(int32_t hole);
    void SyncPlayAnimation(int32_t hole);

    /// Sorts by number with neighbour swaps, so holes of equal number keep the given order.
    static void SortHoles(std::vector<Ref<Golf_Hole_Controller>>& holes);

protected:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;
    void OnDestroy() override;
};

}  // namespace vantrel
