/*
 * Parses the options, then starts, runs and stops the game, unless an earlier step returns an exit
 * code.
 */
#include "app/Game.h"

int main(int argc, char** argv) {
    vantrel::Options options;
    if (auto code = vantrel::ParseOptions(argc, argv, options, false)) return *code;
    vantrel::Game game;
    if (auto code = game.Start(options)) return *code;
    game.Run();
    game.Stop();
    return 0;
}
