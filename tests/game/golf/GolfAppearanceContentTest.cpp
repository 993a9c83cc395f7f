// What the shop sells for the golf course exists on the course: every ball, hat and trail of the
// catalogues loads by the name that the owner sends, and a ball's turntable shows the colour slots
// that the course's ball has, so that a colour picked in the menu lands on the part it was picked for.
#include <string>

#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AppearanceDB.h"
#include "game/core/ObjectInPool.h"
#include "game/golf/ui/Golf_Ball_Info.h"
#include "game/golf/ui/Sync_Ball.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

using GolfAppearance = WithGameContent<SceneTest>;

std::size_t Slots(const SceneObject& o) {
    const auto* info = o.GetComponent<Golf_Ball_Info>();
    return info && info->SupportColorize ? info->Complects.size() : 0;
}

TEST_F(GolfAppearance, EveryBallHatAndTrailOnSaleIsWornOnTheCourse) {
    const std::pair<AppearanceType, const char*> kinds[] = {{AppearanceType::GolfBall, "golf/balls/"},
                                                            {AppearanceType::Hat, "players/hats/"},
                                                            {AppearanceType::Trail, "players/trails/"}};
    for (const auto& [kind, folder] : kinds) {
        AppearanceDB* catalogue = ObjectInPool::FindAppearance(kind);
        ASSERT_NE(catalogue, nullptr) << folder;
        for (const MenuWeaponInfo& item : catalogue->DB) {
            if (item.SaveName == "None") continue;
            const std::string path = Sync_Attach::ResolveAppearance(folder, item.SaveName);
            SceneObject* worn = path.empty() ? nullptr : Resources::LoadTemplate(path);
            ASSERT_NE(worn, nullptr) << item.SaveName << " is sold but not worn";
            if (kind != AppearanceType::GolfBall) continue;
            SceneObject* shown = Resources::LoadTemplate(item.SpawnObject);
            ASSERT_NE(shown, nullptr) << item.SpawnObject;
            EXPECT_EQ(Slots(*shown), Slots(*worn)) << item.SaveName << ": the turntable's colour slots";
        }
    }
}

}  // namespace
}  // namespace vantrel::test
