#include "app/Game.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "app/AppSettings.h"
#include "base/Clock.h"
#include "base/Files.h"
#include "base/Log.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/ContentModule.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiModule.h"
#include "game/network/VantrelNetworkMonoWorker.h"

namespace vantrel {
namespace {

void OnSignal(int) {
    Application::RequestQuit();
}

std::string ExecutableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

bool IsContent(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder + "/app/App.yaml", error);
}

}  // namespace

std::string FindContent() {
    if (const char* env = std::getenv("VANTREL_CONTENT"); env && IsContent(env)) return env;
    const std::string exe = ExecutableFolder();
    for (const std::string& candidate :
         {exe + "/../share/vantrel/content", std::string(VANTREL_SOURCE_CONTENT),
          std::string(VANTREL_INSTALL_CONTENT)})
        if (IsContent(candidate)) return std::filesystem::weakly_canonical(candidate).string();
    return {};
}

Game::Game() = default;
Game::~Game() = default;

std::optional<int> Game::Start(const Options& options) {
    options_ = options;
    // First of all, so that a signal at any moment of the start quits cleanly.
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    Application::SetHeadless(options.headless);
    Clock::SetSpeed(options.speed);

    // The data folder: a folder that cannot be written is reported once and the game runs on.
    std::string data = options.dataDir.empty() ? Files::DataFolder() : options.dataDir;
    Files::CreateFolders(data);
    const bool writable = Files::IsWritableFolder(data);
    Application::SetDataFolder(data, writable);
    if (writable)
        Log::OpenFile(Application::DataPath("vantrel.log"), 2 << 20);
    else
        Log::Error("The data folder {} cannot be written: nothing will be saved this time", data);
    Log::Info("Vantrel {} starting; data in {}; language {}", Application::Version(), data,
              Application::SystemLanguage());
    Preferences::Open(Application::DataPath("preferences.json"));

    const std::string content = FindContent();
    if (content.empty() || !Content::Open(content)) {
        Log::Error("The game's content was not found; set VANTREL_CONTENT to its folder");
        return 1;
    }
    RegisterAllTypes();
    Runtime& runtime = Runtime::Get();
    runtime.SetSceneBuilder(&Builder::BuildScene);

    WindowSettings window;
    window.width = options.width;
    window.height = options.height;
    window.headless = options.headless;
    window.driven = options.driven;
    if (!options.sizeGiven) window.ApplyStoredScreen();  // the mode and resolution chosen in the settings
    std::string error;
    window_ = Window::Open(window, error);
    if (!window_) {
        Log::Error("{}", error);
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The frame's modules, in the order they run within each step: the world is drawn before the
    // interface over it.
    // The modules that components reach through Get() are made by it, so that each exists once.
    PhysicsModule::Get();
    AnimationModule::Get();
    AudioModule::Get();
    runtime.AddModule(std::make_unique<RenderModule>());
    runtime.AddModule(std::make_unique<UiModule>());
    runtime.AddModule(std::make_unique<ContentModule>());
    runtime.AddModule(std::make_unique<NetworkModule>());

    const AppSettings* settings = Resources::Load<AppSettings>("app/App");
    if (!settings || settings->FirstScene.empty()) {
        Log::Error("content/app/App.yaml does not name a first scene");
        return 1;
    }
    Time::SetTargetFrameRate(settings->TargetFrameRate);
    runtime.LoadScene(settings->FirstScene);

    return std::nullopt;
}

void Game::Run(const std::function<void()>& afterFrame) {
    Runtime& runtime = Runtime::Get();
    double last = Clock::Seconds();
    double nextFrame = Clock::RealSeconds();
    while (!Application::QuitRequested()) {
        window_->PumpEvents();
        if (window_->CloseRequested()) Application::RequestQuit();
        const double now = Clock::Seconds();
        runtime.Frame(now - last);
        last = now;
        if (afterFrame) afterFrame();
        if (!window_->Headless()) {
            window_->SetTargetFrameRate(Time::TargetFrameRate());
            window_->Present();  // shows the frame and waits out the rest of its time
            continue;
        }
        // Paced in real time; at a higher clock speed more frames run, so that each stays short.
        const int rate = std::max(1, Time::TargetFrameRate());
        nextFrame += 1.0 / (rate * Clock::Speed());
        const double wait = nextFrame - Clock::RealSeconds();
        if (wait > 0)
            usleep(static_cast<useconds_t>(wait * 1e6));
        else if (wait < -0.25)
            nextFrame = Clock::RealSeconds();
    }
}

void Game::Stop() {
    Runtime::Get().Quit();
    if (Application::DataWritable()) Preferences::Save();
    Runtime::Get().Reset();
    Resources::Clear();
    window_.reset();
    Log::Info("Vantrel stopped");
    Log::CloseFile();
}

}  // namespace vantrel
