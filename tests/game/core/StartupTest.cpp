/*
 * Covers the way from the policy gate through the logo to the next scene, and the rule for which
 * addresses may be opened. The fixture replaces the scene builder and the launcher with small
 * functions, so a scene load becomes a name in loaded_ and no page is opened. Preferences,
 * analytics channels and the system bridge are shared through static calls, so they are cleared
 * before each test. Components are configured first and then driven by stepping frames.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/content/Preferences.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PreLogo.h"
#include "platform/phone/Analytics.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel::test {
namespace {

class Startup : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Tests run side by side in separate processes: each keeps its own file.
        prefs_ = std::filesystem::temp_directory_path() /
                 ("vantrel-startup-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // Process ids can be reused, so a leftover file must go before Open could read an old
        // answer from it.
        std::filesystem::remove(prefs_);
        Preferences::Open(prefs_.string());
        Preferences::DeleteAll();
        phone::EngineAnalytics().Clear();
        phone::MobileAnalytics().Clear();
        phone::SystemBridge::Get().Reset();
        phone::SystemBridge::Get().launcher = [](const std::string&) { return true; };
        // Returning true reports the scene as built although nothing is created; the tests compare
        // the recorded names, so a second load would show up as an extra entry.
        Runtime::Get().SetSceneBuilder([this](const std::string& name) {
            loaded_.push_back(name);
            return true;
        });
    }
    void TearDown() override {
        phone::SystemBridge::Get().Reset();
        Preferences::DeleteAll();
        std::filesystem::remove(prefs_);
        SceneTest::TearDown();
    }
    // Fills in the fields between BeginCreation and EndCreation, so they are set by the time
    // creation ends. A stored answer has to be in Preferences before this call.
    PreLogo& Gate() {
        SceneObject& o = SceneObject::Create("Gate");
        Runtime::Get().BeginCreation();
        auto& gate = o.AddComponent<PreLogo>();
        gate.NextScene = "Logo";
        gate.URL = "https://local.invalid/policy";
        Runtime::Get().EndCreation();
        return gate;
    }
    std::filesystem::path prefs_;
    std::vector<std::string> loaded_;
};

TEST_F(Startup, GateWaitsUntilAcceptedAndTheAnswerIsStoredOnDisk) {
    PreLogo& gate = Gate();
    Step(3);
    EXPECT_TRUE(loaded_.empty());
    gate.OpenPolicy();
    Step(2);
    EXPECT_TRUE(loaded_.empty()) << "reading the policy leaves the player on the page";
    EXPECT_EQ(phone::SystemBridge::Get().OpenedUrls(),
              std::vector<std::string>{"https://local.invalid/policy"});
    gate.Accept();
    Step();
    EXPECT_EQ(loaded_, std::vector<std::string>{"Logo"});
    // A second launch reads the file again and leaves at once.
    ASSERT_TRUE(Preferences::Open(prefs_.string()));
    EXPECT_EQ(Preferences::GetInt("Policy"), 1);
}

TEST_F(Startup, AnyNonZeroPolicyPassesTheGateBeforeTheFirstFrame) {
    // 1 is what Accept stores; -3 and 42 show that the gate tests for non-zero, not for one or for
    // a positive number.
    for (int stored : {1, -3, 42}) {
        loaded_.clear();
        Runtime::Get().Reset();
        Preferences::SetInt("Policy", stored);
        Gate();
        Step();
        EXPECT_EQ(loaded_, std::vector<std::string>{"Logo"}) << stored;
    }
}

TEST_F(Startup, LogoReportsToBothChannelsOnceBeforeLoadingEvenWhenAlreadyEnded) {
    SceneObject& o = SceneObject::Create("Logo");
    Runtime::Get().BeginCreation();
    auto& logo = o.AddComponent<LogoStart>();
    logo.NextSceneBundling = "Continue";
    // Ended is already true before the first frame, so the logo has no waiting time in which to
    // report; both events are still required.
    logo.Ended = true;
    Runtime::Get().EndCreation();
    Step(6);
    for (phone::AnalyticsChannel* channel : {&phone::EngineAnalytics(), &phone::MobileAnalytics()}) {
        const auto events = channel->Events();
        // An assertion rather than an expectation, because the indexing below would be out of
        // range with fewer events.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].name, "GameOpened");
        EXPECT_EQ(events[0].parameters.count("UTC_Time"), 1u);
        EXPECT_EQ(events[1].name, "Platform");
        EXPECT_EQ(events[1].parameters.at("Platform"), phone::PlatformName());
    }
    EXPECT_EQ(loaded_, std::vector<std::string>{"Continue"});
}

TEST_F(Startup, LogoLoadsTheNextSceneOnlyOnceEnded) {
    SceneObject& o = SceneObject::Create("Logo");
    Runtime::Get().BeginCreation();
    auto& logo = o.AddComponent<LogoStart>();
    logo.NextSceneBundling = "Continue";
    Runtime::Get().EndCreation();
    // Thirty frames without Ended show that time alone does not move the logo on. The six frames
    // after it is set also leave room for a repeated load to be caught.
    Step(30);
    EXPECT_TRUE(loaded_.empty());
    logo.Ended = true;
    Step(6);
    EXPECT_EQ(loaded_, std::vector<std::string>{"Continue"});
}

TEST_F(Startup, OnlyWebPagesOpenAndTheAddressIsPassedWhole) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://local.invalid/policy", true},
                 {"HTTP://example.org/a?b=1&c=$(x)", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"-e http://x", false},
                 {"https://", false},
                 {"https://a\nb", false},
                 {"", false}};
    std::vector<std::string> launched;
    phone::SystemBridge::Get().launcher = [&](const std::string& url) {
        launched.push_back(url);
        return true;
    };
    for (const Case& c : cases) {
        launched.clear();
        EXPECT_EQ(phone::SystemBridge::Get().OpenUrl(c.url), c.opens) << c.url;
        // A refused address must not reach the launcher at all; a false result alone would not
        // prove that.
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) {
            EXPECT_EQ(launched[0], c.url);
        }
    }
}

}  // namespace
}  // namespace vantrel::test
