#include <string>
#include <utility>
#include <vector>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The top-bar tabs whose highlight is lit, by their object names.
std::vector<std::string> LitTabs(Player& p) {
    std::vector<std::string> lit;
    const nlohmann::json reply = p.Do("get ShowMainMenuTopButton lastActive");
    for (const auto& tab : reply["instances"])
        if (tab["fields"]["lastActive"] == true) {
            const std::string path = tab["path"];
            lit.push_back(path.substr(path.rfind('/') + 1));
        }
    return lit;
}

/// Lets frames run until exactly that tab is lit; fails after a minute of real time.
void UntilLit(Player& p, const std::string& tab) {
    for (int tries = 0; tries < 600; ++tries) {
        if (LitTabs(p) == std::vector<std::string>{tab}) return;
        p.Do("wait 0.1");
    }
    ADD_FAILURE() << p.Name() << ": the lit tabs are not just " << tab;
}

// The player goes from page to page by the top bar; its highlight moves to the page shown, also when
// Escape or a button of the page itself changes the page; the bar also shares the game.
TEST_F(Play, LobbyTheTopBarLightsThePageShown) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    GuestFirstRun(a, "Ann");
    TakeDailyGift(a);
    UntilLit(a, "Home");
    // The bar's share button hands the invitation to the desktop's stand-in for the share chooser.
    a.Do("click ShareButton");
    a.Do("until text The invitation is copied to the clipboard");
    const std::vector<std::pair<std::string, std::string>> tabs{{"Appearance", "Looks"},
                                                                {"Shop", "Shop"},
                                                                {"Settings", "Options"},
                                                                {"Online", "Online"},
                                                                {"Home", "Home"}};
    for (const auto& [label, tab] : tabs) {
        PressWhenShown(a, label);
        UntilLit(a, tab);
    }
    // Escape goes back to the home page, and its tab lights again.
    PressWhenShown(a, "Settings");
    UntilLit(a, "Options");
    a.Do("key Escape tap");
    a.Do("until text Play online");
    UntilLit(a, "Home");
    // The home page's own button opens the lobby: the bar follows.
    PressWhenShown(a, "Play online");
    UntilLit(a, "Online");
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
