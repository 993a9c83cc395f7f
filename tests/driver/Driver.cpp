// vantrel-driver: the game with a remote control. It takes the game's options plus --headless and
// --speed N, reads one command a line from standard input and answers each with one line of JSON.
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/Game.h"
#include "base/Log.h"
#include "driver/DriverSession.h"
#include "engine/scene/Application.h"
#include "engine/ui/DriverInput.h"

int main(int argc, char** argv) {
    vantrel::Options options;
    if (auto code = vantrel::ParseOptions(argc, argv, options, true)) return *code;
    // Standard output carries only replies; the log goes to standard error and the log file.
    vantrel::Log::SetConsoleLevel(vantrel::Log::Level::Warning);
    vantrel::Game game;
    if (auto code = game.Start(options)) return *code;
    vantrel::ui::AddDriverCommands();
    vantrel::DriverSession session;
    std::thread reader([&session] {
        std::string line;
        while (std::getline(std::cin, line)) session.Push(line);
        session.Push("quit");
    });
    reader.detach();
    game.Run([&session] {
        session.AfterFrame();
        if (session.QuitAsked()) vantrel::Application::RequestQuit();
    });
    game.Stop();
    std::fflush(stdout);
    std::_Exit(0);  // the reader thread may still block on standard input
}
