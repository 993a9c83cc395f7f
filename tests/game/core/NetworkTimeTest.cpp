/*
 * Tests the network time lookup, the connection check and the service object's frame rate, using
 * local servers that send a fixed reply or stay silent. The time lookup blocks and goes from one
 * source to the next until one gives a usable date. The connection check returns at once with the
 * result of the last finished request, even while another is running. Addresses come from the
 * shared service settings, which the fixture saves and restores, and the check's static state is
 * reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

#include "engine/content/Preferences.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GlobalInGame.h"
#include "game/core/ServiceSettings.h"
#include "game/core/Virtual.h"
#include "platform/web/LoopbackServer.h"

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;

/// Points the settings at test servers and puts them back afterwards.
class NetworkTime : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ServiceSettings& s = ServiceSettings::Get();
        // TearDown puts these back by index, so the order here and there must match.
        saved_ = {s.DaytimeHost, s.DateServer1, s.DateServer2, s.CheckPageURL};
        savedPort_ = s.DaytimePort;
        savedLimit_ = s.TimeSourceLimit;
        Virtual::ResetPing();
    }
    void TearDown() override {
        ServiceSettings& s = ServiceSettings::Get();
        s.DaytimeHost = saved_[0];
        s.DateServer1 = saved_[1];
        s.DateServer2 = saved_[2];
        s.CheckPageURL = saved_[3];
        s.DaytimePort = savedPort_;
        s.TimeSourceLimit = savedLimit_;
        Virtual::ResetPing();
        SceneTest::TearDown();
    }
    // The header name is in capitals because HTTP header names ignore case, and the reader has to
    // find the date however a server spells it.
    static std::string DateReply(const std::string& date) {
        return "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nDATE: " + date + "\r\nConnection: close\r\n\r\n";
    }
    std::array<std::string, 4> saved_;
    int32_t savedPort_ = 13;
    float savedLimit_ = 2;
};

TEST_F(NetworkTime, DaytimeRepliesAreReadAtIndexSeven) {
    // The line break, five digits and a space take indices 0 to 6, which puts the date at 7.
    EXPECT_EQ(Virtual::ParseDaytime("\n60374 24-03-05 17:02:09 50 0 0 UTC(NIST) *"),
              DateTime(2024, 3, 5, 17, 2, 9));
    // Two-digit years are split between centuries: 99 is read as 1999, while 24 above is 2024.
    EXPECT_EQ(Virtual::ParseDaytime("\n60374 99-12-31 23:59:59 x"), DateTime(1999, 12, 31, 23, 59, 59));
    // A CR LF line break shifts the date by one and fails, as do short and malformed replies.
    EXPECT_FALSE(Virtual::ParseDaytime("\r\n60374 24-03-05 17:02:09 50"));
    EXPECT_FALSE(Virtual::ParseDaytime("\n60374 24-03-05 17:02"));
    EXPECT_FALSE(Virtual::ParseDaytime("\n60374 24-13-05 17:02:09 50"));
}

TEST_F(NetworkTime, EachSourceIsTriedInTurnWithinItsLimit) {
    ServiceSettings& s = ServiceSettings::Get();
    LoopbackServer daytime("\n60374 24-03-05 17:02:09 50 0 0\n", true);
    s.DaytimeHost = "127.0.0.1";
    s.DaytimePort = daytime.Port();
    EXPECT_EQ(Virtual::GetNistTime(), DateTime(2024, 3, 5, 17, 2, 9));

    // A short daytime reply and a silent first date server fall through to the second.
    LoopbackServer shortReply("\n60374 24-03", true);
    LoopbackServer silent("", false, true);
    LoopbackServer second(DateReply("Tue, 05 Mar 2024 17:02:09 GMT"), false);
    s.DaytimePort = shortReply.Port();
    s.DateServer1 = silent.Url();
    s.DateServer2 = second.Url();
    // The limit applies to each source, so the silent server costs about 0.3 seconds before the
    // next is tried. The bound of three seconds leaves room for slow machines.
    s.TimeSourceLimit = 0.3f;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Virtual::GetNistTime(), DateTime(2024, 3, 5, 17, 2, 9));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);

    s.DaytimeHost = "";
    s.DateServer1 = s.DateServer2 = silent.Url();
    // When no source answers, the result is a default DateTime and not an exception, so callers
    // have to test for it.
    EXPECT_EQ(Virtual::GetNistTime(), DateTime());

    // By default the in-process host gives the clock's date.
    s.DateServer1 = s.DateServer2 = "https://local.invalid/";
    EXPECT_GT(Virtual::GetNistTime().Year(), 2000);
}

TEST_F(NetworkTime, TheCheckAnswersWhatTheLastFinishedRequestTold) {
    EXPECT_FALSE(Virtual::ThereIsNetwork(false));
    LoopbackServer silent("", false, true);
    ServiceSettings& s = ServiceSettings::Get();
    s.CheckPageURL = silent.Url();
    // Starts a request but does not wait for it. With none finished yet, the answer is still no.
    EXPECT_FALSE(Virtual::ThereIsNetwork(true));
    EXPECT_TRUE(Virtual::PingInProgress());
    EXPECT_FALSE(Virtual::ThereIsNetwork(true));  // the running one is dropped for a new one

    s.CheckPageURL = "https://local.invalid/generate_204";
    Virtual::StartPing(true);
    // The in-process host has answered by the time StartPing returns, so no waiting is needed
    // here.
    EXPECT_TRUE(Virtual::PingIsDone());
    s.CheckPageURL = silent.Url();
    EXPECT_TRUE(Virtual::ThereIsNetwork(true));  // the earlier 204 counts while the new one runs

    LoopbackServer ok("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false);
    s.CheckPageURL = ok.Url();
    // Clears the earlier 204 and the request still running, so that the 200 alone decides the last
    // check.
    Virtual::ResetPing();
    // This server replies over a real socket, so the loop below waits in real time instead of
    // stepping frames.
    Virtual::StartPing(true);
    while (!Virtual::PingIsDone()) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(Virtual::ThereIsNetwork(false));  // 200 is not the check page's answer
}

TEST_F(NetworkTime, ALaterServiceObjectAppliesTheFrameRateAndRemovesItself) {
    Preferences::SetInt("MaxFPS", 0);
    SceneObject::Create("Services").AddComponent<Virtual>();
    // A stored rate of 0 is replaced by 130, and the replacement is written back to the
    // preferences.
    EXPECT_EQ(Time::TargetFrameRate(), 130);
    EXPECT_EQ(Preferences::GetInt("MaxFPS"), 130);
    EXPECT_TRUE(Virtual::hasEvents());
    // The address is kept to show that the later object does not replace the event hub that
    // listeners are attached to.
    GlobalInGame* hub = &Virtual::GlobalInGameEvents();
    Preferences::SetInt("MaxFPS", 90);
    SceneObject::Create("Later").AddComponent<Virtual>();
    // The later object applies the newly stored rate as soon as it is added, before the step that
    // removes it.
    EXPECT_EQ(Time::TargetFrameRate(), 90);
    Step();
    EXPECT_EQ(Runtime::Get().FindObject("Later"), nullptr);
    EXPECT_EQ(Virtual::v->Owner().Name(), "Services");
    EXPECT_EQ(&Virtual::GlobalInGameEvents(), hub);
    EXPECT_GT(Virtual::StartTime.Year(), 2000);
    Preferences::DeleteAll();
}

}  // namespace
}  // namespace vantrel::test
