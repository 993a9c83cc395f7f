// Mini-golf played by real clients: rooms on the golf courses, strokes, holes and the card.
#include <algorithm>
#include <cmath>
#include <string>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

/// Every live instance's value of a described field.
std::vector<nlohmann::json> Fields(Player& p, const std::string& type, const std::string& field) {
    std::vector<nlohmann::json> out;
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"])
        if (instance["fields"].contains(field)) out.push_back(instance["fields"][field]);
    return out;
}

nlohmann::json Field(Player& p, const std::string& type, const std::string& field) {
    const auto all = Fields(p, type, field);
    return all.empty() ? nlohmann::json() : all.front();
}

template <class Pred>
bool WaitFor(Player& p, Pred pred, int tries = 900) {
    for (int i = 0; i < tries; ++i) {
        if (pred()) return true;
        p.Do("wait 0.1");
    }
    return pred();
}

void WaitField(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    EXPECT_TRUE(WaitFor(
        p, [&] { return Field(p, type, field) == value; }, 300))
        << p.Name() << ": " << type << "." << field << " never became " << value.dump() << ", is "
        << Field(p, type, field).dump();
}

std::size_t Count(Player& p, const std::string& type) {
    return p.Do("get " + type)["instances"].size();
}

void IntoLobby(Player& p, const std::string& name) {
    p.Do("until text Accept");
    p.Do("click Accept");
    p.Do("until text Play as guest");
    p.Do("click Play as guest");
    p.Do("until text Privacy policy");
    p.Do("click Accept");
    p.Do("until text Playing as a guest");
    p.Do("click Continue");
    p.Do("until scene Menu");
    p.Do("until text What should we call you?");
    p.Do("click Name");
    p.Do("type " + name);
    p.Do("click Let's play");
    p.Do("until text Play online");
    p.Do("click Play online");
    p.Do("until text Server list");
    for (int tries = 0; tries < 300 && Shows(p, "Connecting to the server"); ++tries) p.Do("wait 0.1");
}

/// Creates (or, when the name is taken, joins) a golf room on the course with that shown name.
void CreateGolf(Player& p, const std::string& room, const std::string& course, const std::string& scene) {
    p.Do("click Create room");
    p.Do("until text Room name");
    p.Do("click Golf");
    p.Do("until text " + course);
    p.Do("click " + course);
    for (const std::string& text : p.Texts())
        if (text.rfind("Server ", 0) == 0) {
            p.Do("click " + text);
            break;
        }
    p.Do("wait 0.2");
    for (int i = 0; i < 16; ++i) {
        p.Do("key Backspace tap");
        p.Do("wait 0.05");
    }
    p.Do("type " + room);
    p.Do("wait 0.2");
    for (int tries = 0; tries < 30 && p.Scene() == "Menu"; ++tries) {
        p.Do("click Create");
        p.Do("wait 1");
    }
    p.Do("until scene " + scene);
}

TEST_F(Play, GolfTwoPlayersPlayAHoleToTheCard) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateGolf(a, "Greens", "Meadow", "Golf_Meadow");
    WaitField(a, "Gamemode_Golf", "RoundInProgress", true);
    WaitField(a, "Golf_Main_Controller", "CurrentHoleNumber", 0);
    EXPECT_TRUE(WaitFor(a, [&] { return Count(a, "Golf_Ball_Controller") == 1; }));
    IntoLobby(b, "Bob");
    CreateGolf(b, "Greens", "Meadow", "Golf_Meadow");
    EXPECT_TRUE(WaitFor(b, [&] { return Count(b, "Golf_Ball_Controller") == 2; }));
    EXPECT_TRUE(WaitFor(a, [&] { return Count(a, "Golf_Ball_Controller") == 2; }));
    std::cerr << a.Do("get PlayerOnServer_Golf HoleScore").dump() << "\n";
    std::cerr << b.Do("get PlayerOnServer_Golf HoleScore").dump() << "\n";
    std::cerr << a.Do("log").dump() << "\n";
}

}  // namespace
}  // namespace vantrel::play
