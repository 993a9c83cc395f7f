/*
 * Checks the web request and daytime clients against the reserved host local.invalid and against
 * LoopbackServer objects that each case sets up with a canned reply or with silence. The requests
 * run either through web::Get, which hands back a finished Response, or through WebRequest::Start,
 * whose object must report IsDone before its result is read. The failure cases pin which WebResult
 * a bad status, an oversized body, a timeout or an unsupported scheme turns into.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/web/Daytime.h"
#include "platform/web/LoopbackServer.h"
#include "platform/web/WebRequest.h"

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;

// Content-Length is taken from the body, so "no" announces 2 bytes. Each header in `extra` must
// bring its own "\r\n", as "X-Thing: Yes\r\n" does, or it would run into the Connection line. The
// reason phrase is just "X", so a "404" found in an error text has to come from the status.
std::string HttpReply(int status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extra + "Connection: close\r\n\r\n" + body;
}

TEST(WebRequest, TheReservedHostAnswersInProcessAndAtOnce) {
    const auto check = web::WebRequest::Start("https://local.invalid/generate_204");
    ASSERT_TRUE(check->IsDone());
    EXPECT_EQ(check->Result(), web::WebResult::Success);
    EXPECT_EQ(check->Status(), 204);

    const web::Response root = web::Get("https://local.invalid/");
    // ASSERT rather than EXPECT, since the next line dereferences the header; asking for "DATE"
    // and then "date" also shows that names match in either case.
    ASSERT_TRUE(root.Header("DATE"));
    EXPECT_EQ(root.Header("date")->substr(root.Header("date")->size() - 3), "GMT");
    EXPECT_EQ(web::Get("https://local.invalid/ads").body, "{}");
    const web::Response avatar = web::Get("https://local.invalid/avatar.png");
    EXPECT_EQ(avatar.status, 200);
    // All 8 bytes of the PNG signature; the escape \x89 ends before the P, which is no hex digit.
    EXPECT_EQ(avatar.body.substr(0, 8), "\x89PNG\r\n\x1a\n");

    const web::Response missing = web::Get("https://local.invalid/nothing");
    EXPECT_EQ(missing.result, web::WebResult::ProtocolError);
    EXPECT_NE(missing.error.find("404"), std::string::npos);
}

TEST(WebRequest, RealExchangesReportStatusHeadersAndTheirFailures) {
    LoopbackServer ok(HttpReply(200, "hello", "X-Thing: Yes\r\n"), false);
    const web::Response got = web::Get(ok.Url());
    EXPECT_EQ(got.result, web::WebResult::Success);
    EXPECT_EQ(got.body, "hello");
    EXPECT_EQ(got.Header("x-THING"), "Yes");

    LoopbackServer missing(HttpReply(404, "no"), false);
    const auto request = web::WebRequest::Start(missing.Url("/a.png"));
    while (!request->IsDone()) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(request->Result(), web::WebResult::ProtocolError);
    EXPECT_NE(request->Error().find("404"), std::string::npos);

    LoopbackServer big(HttpReply(200, std::string(5000, 'x')), false);
    web::Limits small;
    // The 5000-byte body passes this limit, so the exchange fails despite its status 200.
    small.maxBytes = 1000;
    EXPECT_EQ(web::Get(big.Url(), small).result, web::WebResult::DataProcessingError);

    EXPECT_EQ(web::Get("file:///etc/hostname").result, web::WebResult::ConnectionError);
}

TEST(WebRequest, ASilentServerCostsNoMoreThanTheLimitAndARunningRequestCanBeReleased) {
    LoopbackServer silent("", false, true);
    web::Limits limits;
    limits.timeout = 300ms;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(web::Get(silent.Url(), limits).result, web::WebResult::ConnectionError);
    // Ten times the 300 ms limit, leaving room for a slow machine while still catching a wait
    // without end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);

    auto running = web::WebRequest::Start(silent.Url(), limits);
    EXPECT_FALSE(running->IsDone());
    running.reset();  // abandoned, not waited for
}

TEST(WebRequest, AbsoluteAddresses) {
    for (auto [url, absolute] : {std::pair{"https://a.b/c", true},
                                 {"http://x", true},
                                 {"file:///tmp/a", true},
                                 {"/tmp/a.png", false},
                                 {"a.png", false},
                                 {"://x", false},
                                 {"1a://x", false}})
        EXPECT_EQ(web::IsAbsoluteUrl(url), absolute) << url;
    EXPECT_EQ(web::SchemeOf("HTTPS://a"), "https");
    // A file address counts as absolute above and still has an empty scheme here, so an empty
    // SchemeOf does not mean a relative path.
    EXPECT_EQ(web::SchemeOf("file:///a"), "");
}

TEST(Daytime, ReadsUntilCloseAndGivesUpAtTheLimit) {
    // The line break at the front matters: a reader that stopped at the first one would return
    // "\n" alone, and one that trimmed would fail the exact comparison below.
    const std::string line = "\n60374 24-03-05 17:02:09 50 0 0 855.8 UTC(NIST) * \n";
    LoopbackServer server(line, true);
    EXPECT_EQ(web::ReadDaytime("127.0.0.1", server.Port()), line);

    LoopbackServer silent("", true, true);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(web::ReadDaytime("127.0.0.1", silent.Port(), 200ms));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_FALSE(web::ReadDaytime("", 13));
}

}  // namespace
}  // namespace vantrel::test
