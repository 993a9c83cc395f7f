/*
 * Runs two start-up components frame by frame: one starts the online services, the other loads
 * bundles from a data folder. The services, the log and the data folder are reached through static
 * calls, so a test sets them before its component runs and puts back what would leak into the
 * next. New log lines are the main evidence in both tests, which is why the log is drained just
 * before the steps under test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/InitializeOnlineServices.h"
#include "game/core/ObjectInPool.h"
#include "platform/phone/OnlineServices.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

class StartServices : public SceneTest {
protected:
    void TearDown() override {
        phone::OnlineServices::Get().Reset();
        SceneTest::TearDown();
    }
};

TEST_F(StartServices, OnlineServicesStartInProductionAndAFailureIsDroppedSilently) {
    using Mode = phone::OnlineServices::Mode;
    // Finished means that an attempt came to an end, not that it worked: Fail and Throw set it
    // while the services stay uninitialized. Silent leaves both false.
    const struct {
        Mode mode;
        bool finished, initialized;
    } cases[] = {{Mode::Start, true, true},
                 {Mode::Fail, true, false},
                 {Mode::Throw, true, false},
                 {Mode::Silent, false, false}};
    for (const auto& c : cases) {
        Runtime::Get().Reset();
        phone::OnlineServices::Get().Reset();
        // The mode goes in after the reset and before the component exists, so no frame runs with
        // the previous case's mode.
        phone::OnlineServices::Get().mode = c.mode;
        auto& start = SceneObject::Create("Online").AddComponent<InitializeOnlineServices>();
        Log::TakeNewLines();
        Step(3);
        EXPECT_EQ(start.Finished, c.finished) << int(c.mode);
        EXPECT_EQ(phone::OnlineServices::Get().Initialized(), c.initialized) << int(c.mode);
        EXPECT_EQ(phone::OnlineServices::Get().Environment(), "production");
        EXPECT_TRUE(Log::TakeNewLines().empty()) << int(c.mode);
    }
}

TEST_F(StartServices, BundlesAreReadInOrderAndMissingOnesSkipped) {
    const fs::path folder = fs::temp_directory_path() / ("vantrel-bundles-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Bundles");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loading starts.
    std::ofstream(folder / "Bundles" / "maps") << "bundle";
    const std::string oldFolder = Application::DataFolder();
    Application::SetDataFolder(folder.string(), true);

    auto& pool = SceneObject::Create("Pool").AddComponent<ObjectInPool>();
    std::vector<float> progress;
    bool ended = false;
    Log::TakeNewLines();
    pool.StartRoutine(&ObjectInPool::WorkLoading, std::vector<std::string>{"missing", "maps"},
                      std::function<void()>([&] { ended = true; }),
                      std::function<void(float)>([&](float p) { progress.push_back(p); }));
    // Stepping frames does not wait for real time, so the sleep grants at least a second in all
    // (500 x 2 ms) before the test gives up.
    for (int i = 0; i < 500 && !ended; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(ended);
    std::vector<std::string> lines;
    // Cuts off whatever precedes "Loading" in a line. The missing bundle is still announced in its
    // turn, but the closing line names maps alone.
    for (const std::string& l : Log::TakeNewLines())
        if (l.find("Loading") != std::string::npos) lines.push_back(l.substr(l.find("Loading")));
    EXPECT_EQ(lines, (std::vector<std::string>{"Loading started", "Loading bundle missing",
                                               "Loading bundle maps", "Loading - bundle full loaded maps"}));
    for (float p : progress) EXPECT_TRUE(p >= 0 && p <= 1);

    Application::SetDataFolder(oldFolder, true);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vantrel::test
