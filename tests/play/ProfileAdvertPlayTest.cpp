#include <chrono>
#include <string>

#include "platform/web/LoopbackServer.h"
#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;
using Clock = std::chrono::steady_clock;

constexpr const char* kSupport = "Support us: watch an advert";
constexpr const char* kToast = "In 1 second an advertisement will be shown.";
constexpr const char* kNotice = "An advert is on its way…";
constexpr const char* kAdvert = "Advertisement";

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Lets frames run until the text is gone; fails after half a minute.
void UntilGone(Player& p, const std::string& text) {
    for (int tries = 0; tries < 300 && ShowsText(p, text); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(ShowsText(p, text)) << p.Name() << " still shows '" << text << "'";
}

// The shop's support button: the toast and the dimmed notice at once, the advert itself two seconds
// later over every page, and the page free again once it closes. With the advertising record marking
// the player's region as restricted, the same press shows nothing at all.
TEST_F(Play, ProfileTheSupportAdvertShowsItsNoticeThenTheAdvertAndNothingWhereAdvertsAreRestricted) {
    {
        Player& a = AddPlayer("A");
        GuestFirstRun(a, "Alice");
        PressWhenShown(a, "Shop");
        a.Do("wait 0.5");
        const nlohmann::json coins = a.Do("get DrawCoins Count");
        PressWhenShown(a, kSupport);
        const Clock::time_point pressed = Clock::now();
        a.Do(std::string("until text ") + kNotice);
        a.Do(std::string("until text ") + kToast);
        EXPECT_FALSE(ShowsText(a, kAdvert)) << "the advert waits behind its notice";
        a.Do(std::string("until text ") + kAdvert);
        const double waited = SecondsSince(pressed);
        if (!kSanitizedBuild) {
            EXPECT_GE(waited, 1.7) << "the advert came before the notice's two seconds";
            EXPECT_LE(waited, 4.0);
        }
        UntilGone(a, kNotice);
        UntilGone(a, kAdvert);
        a.Do("wait 0.5");
        EXPECT_EQ(a.Do("get DrawCoins Count"), coins) << "the support advert pays nothing";
        // The page takes presses again: the support button starts another round.
        PressWhenShown(a, kSupport);
        a.Do(std::string("until text ") + kNotice);
        a.Do(std::string("until text ") + kAdvert);
        UntilGone(a, kAdvert);
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    {
        const test::LoopbackServer record(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 23\r\nConnection: close\r\n"
            "\r\n{\"AdsRestricted\": true}",
            false);
        const std::string content = CopyOfContent("restricted-adverts");
        ASSERT_FALSE(content.empty());
        EditFile(content + "/core/Adverts.yaml", [&](std::string& text) {
            ASSERT_TRUE(
                ReplaceLine(text, "  GoogleMobileAdsController:",
                            "  GoogleMobileAdsController: {InfoURL: \"" + record.Url("/ads") + "\"}"));
        });
        Player& b = AddPlayer("B", {.environment = {{"VANTREL_CONTENT", content}}});
        GuestFirstRun(b, "Bob");
        EXPECT_GE(record.Connections(), 1) << "the record was asked for";
        PressWhenShown(b, "Shop");
        PressWhenShown(b, kSupport);
        for (int tries = 0; tries < 40; ++tries) {
            for (const char* text : {kToast, kNotice, kAdvert})
                ASSERT_FALSE(ShowsText(b, text)) << "restricted, yet '" << text << "' showed";
            b.Do("wait 0.1");
        }
        EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(b.Quit(), 0);
    }
}

}  // namespace
}  // namespace vantrel::play
