// The menu's profile card and links on the real content: the rank readouts against a live profile, and
// the bug report and community buttons opening their pages.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Builder.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/RateUsController.h"
#include "game/core/SaveController.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Translator.h"
#include "game/hud/HeadsUpReadouts.h"
#include "platform/phone/SystemBridge.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

// Runs against the real game content with a fresh profile. The save controller's instance pointer
// and the system bridge are global, so both are prepared before a test and cleared after it.
class ProfileCard : public WithGameContent<SceneTest> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Preferences::DeleteAll();
        SceneObject& services = SceneObject::Create("Services");
        save = &services.AddComponent<SaveController>();
        SaveController::instance = save;
        save->Data = SaveData(0);
        phone::SystemBridge::Get().Reset();
        phone::SystemBridge::Get().launcher = [](const std::string&) { return true; };
    }
    void TearDown() override {
        phone::SystemBridge::Get().Reset();
        // The pointer is cleared before the scene is torn down, so it does not refer to a
        // component that is gone.
        SaveController::instance = nullptr;
        Preferences::DeleteAll();
        SceneTest::TearDown();
    }
    static SceneObject& Make(const char* key) {
        SceneObject* proto = Resources::LoadTemplate(key);
        EXPECT_TRUE(proto) << key;
        return Runtime::Get().Instantiate(*proto);
    }
    // A missing child or label gives a text such as "<no label Title>", so the comparison fails
    // with the child's name instead of reading a null pointer.
    static std::string TextOf(SceneObject& root, const char* child) {
        SceneObject* o =
            root.GetTransform().Find(child) ? &root.GetTransform().Find(child)->Owner() : nullptr;
        Label* label = o ? o->GetComponent<Label>() : nullptr;
        return label ? label->Text() : "<no label " + std::string(child) + ">";
    }
    SaveController* save = nullptr;
};

TEST_F(ProfileCard, TheRankShowsTheTitleLevelKarmaBadgeAndAGrowingBar) {
    // The badge check below reads SpriteDatabase::instance, so the database has to be in the scene
    // before the ranks are made.
    Make("core/SpriteDatabase");
    struct Case {
        int level;
        const char* title;
        const char* levelText;
        int badge;
    };
    // Levels are stored from zero, so 14 reads "Level 15". The badge stops at 41 while the title
    // counts on: level 60 is 19 above level 41, which turns "Legend 14" into "Legend 33" with the
    // same badge.
    for (const Case& c : {Case{0, "Rookie 1", "Level 1", 0}, Case{14, "Veteran 1", "Level 15", 14},
                          Case{41, "Legend 14", "Level 42", 41}, Case{60, "Legend 33", "Level 61", 41}}) {
        ProfileSave& profile = save->Data.Profile;
        // The profile is filled before the card is made, so the bar grows towards this row's
        // values from its first frame.
        profile._Level = c.level;
        profile.Progress = 100;
        profile.karma = 1234;
        SceneObject& rank = Make("appearance/ProfileRank");
        ShowMyLevelProgress& bar = *rank.GetComponent<ShowMyLevelProgress>();
        ASSERT_TRUE(bar.Fill);
        // After two frames the bar is still below its goal of one half; thirty more let it finish.
        Step(2);
        EXPECT_LT(bar.Fill->FillAmount(), 0.5f) << "grows in";
        Step(30);
        EXPECT_EQ(TextOf(rank, "Title"), c.title) << c.level;
        EXPECT_EQ(TextOf(rank, "Level"), c.levelText) << c.level;
        EXPECT_EQ(TextOf(rank, "Karma"), "Karma 1234") << c.level;
        EXPECT_FLOAT_EQ(bar.Fill->FillAmount(), 0.5f) << c.level;
        Panel* icon = rank.GetComponent<ShowMyLevelIcon>()->Image.Get();
        ASSERT_TRUE(icon && SpriteDatabase::instance);
        EXPECT_EQ(icon->GetTexture(), SpriteDatabase::instance->LevelDB.at(std::size_t(c.badge)).IconSprite())
            << c.level;
        // The card is removed at once, so the next row does not run beside the old one.
        Runtime::Get().DestroyImmediate(rank);
    }
}

TEST_F(ProfileCard, TheMenusBugReportAndCommunityButtonsOpenTheirPagesInTheBrowser) {
    // The builder must be set before LoadScene, which uses it to build the menu by name.
    Runtime::Get().SetSceneBuilder(&Builder::BuildScene);
    Runtime::Get().LoadScene("Menu");
    Step(2);
    const auto reports = Runtime::Get().FindAll<OpenBugReport>(true);
    const auto links = Runtime::Get().FindAll<OpenURL>(true);
    // The counts are asserted before index 0 is used, so an absent button ends the test cleanly,
    // and a second one is noticed too.
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(links.size(), 1u);
    reports[0]->Owner().GetComponent<Button>()->Click();
    links[0]->Owner().GetComponent<Button>()->Click();
    EXPECT_EQ(phone::SystemBridge::Get().OpenedUrls(),
              (std::vector<std::string>{"https://local.invalid/bugs", "https://local.invalid/community"}));
}

}  // namespace
}  // namespace vantrel::test
