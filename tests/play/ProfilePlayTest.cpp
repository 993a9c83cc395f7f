#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

// The game's content with the policy gate as its first scene.
std::string ContentStartingAtTheGate() {
    const char* source = std::getenv("VANTREL_CONTENT");
    if (!source) return {};
    const std::filesystem::path copy = FreshFolder("content");
    std::filesystem::copy(
        source, copy,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(copy / "app/App.yaml");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string app = text.str();
    const std::string::size_type at = app.find("FirstScene:");
    if (at == std::string::npos) return {};
    app.replace(at, app.find('\n', at) - at, "FirstScene: Policy");
    std::ofstream(copy / "app/App.yaml", std::ios::trunc) << app;
    return copy.string();
}

// How often the engine's and the mobile channel were told of the launch, from the new log lines.
std::pair<int, int> LaunchReports(Player& player) {
    std::pair<int, int> count;
    const nlohmann::json log = player.Do("log");
    for (const auto& line : log["lines"]) {
        const std::string text = line.get<std::string>();
        for (const char* event : {"GameOpened UTC_Time=", "Platform Platform="}) {
            if (text.find(std::string("[Analytics] ") + event) != std::string::npos) ++count.first;
            if (text.find(std::string("[MobileAnalytics] ") + event) != std::string::npos) ++count.second;
        }
    }
    return count;
}

TEST_F(Play, ProfileFirstLaunch) {
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    const std::string folder = FreshFolder("first-launch");
    Player::Setup setup{.dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}};
    {
        Player& a = AddPlayer("A", setup);
        a.Do("until text Accept");
        EXPECT_EQ(a.Scene(), "Policy");
        a.Do("click Read the policy");
        a.Do("wait 0.5");
        EXPECT_EQ(a.Scene(), "Policy") << "reading the policy does not pass the gate";
        bool opened = false;
        const nlohmann::json log = a.Do("log");
        for (const auto& line : log["lines"])
            opened |=
                line.get<std::string>().find("Opening https://local.invalid/policy") != std::string::npos;
        EXPECT_TRUE(opened);
        a.Do("click Accept");
        a.Do("until scene Logo");
        a.Do("until scene LoginScreen");
        EXPECT_EQ(LaunchReports(a), std::make_pair(2, 2));
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    Player& again = AddPlayer("A2", setup);
    again.Do("until scene Logo");
    again.Do("until scene LoginScreen");
    EXPECT_EQ(LaunchReports(again), std::make_pair(2, 2));
    EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
