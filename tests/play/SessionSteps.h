#pragma once
// Steps of the session's play-throughs: reading described fields, waiting on them, and the way from a
// first start into a room.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "play/PlayHarness.h"

namespace vantrel::play {

inline bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

/// The value of a described field on the first live instance of the class, or null.
inline nlohmann::json Field(Player& p, const std::string& type, const std::string& field) {
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"])
        if (instance["fields"].contains(field)) return instance["fields"][field];
    return nullptr;
}

/// Lets frames run until the field holds the value; fails after a minute of real time.
inline void WaitField(Player& p, const std::string& type, const std::string& field,
                      const nlohmann::json& value) {
    for (int tries = 0; tries < 600; ++tries) {
        if (Field(p, type, field) == value) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": " << type << "." << field << " never became " << value.dump();
}

/// How many live instances of the class the player has.
inline std::size_t Count(Player& p, const std::string& type) {
    return p.Do("get " + type)["instances"].size();
}

inline void WaitCount(Player& p, const std::string& type, std::size_t n) {
    for (int tries = 0; tries < 600 && Count(p, type) != n; ++tries) p.Do("wait 0.1");
    EXPECT_EQ(Count(p, type), n) << p.Name() << ": " << type;
}

/// A first run as a new player makes it, then the lobby once the local server has answered.
inline void IntoLobby(Player& p, const std::string& name) {
    GuestFirstRun(p, name, true);
}

/// Creates a room of the mode on the map (by their shown names), or joins the room of that name, and
/// waits to be in the map's scene.
inline void CreateRoom(Player& p, const std::string& mode, const std::string& map, const std::string& room,
                       const std::string& scene) {
    p.Do("click Create room");
    p.Do("until text Room name");
    p.Do("click " + mode);
    p.Do("until text " + map);
    p.Do("click " + map);
    // The field offers a made-up name; the player clears it and types the room's.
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
    // The first press may only finish connecting; a player presses again.
    for (int tries = 0; tries < 30 && p.Scene() == "Menu"; ++tries) {
        p.Do("click Create");
        p.Do("wait 1");
    }
    p.Do("until scene " + scene);
}

/// Opens the chat with Return, types the line and sends it with Return.
inline void SayInChat(Player& p, const std::string& line) {
    p.Do("key Return tap");
    p.Do("wait 0.2");
    p.Do("type " + line);
    p.Do("wait 0.1");
    p.Do("key Return tap");
    p.Do("wait 0.2");
}

/// Creates a free-for-all room on the town square and waits to be in it.
inline void CreateFreeForAll(Player& p, const std::string& room) {
    CreateRoom(p, "Free for all", "Town square", room, "FFA_TownSquare");
}

/// The game's content with the spawn points of a map (the town square unless named) replaced by one at
/// `at`, so that the players of a duel stand where the test expects them: each process reads its own
/// copy, and a body is spawned by its owner.
inline std::string ContentSpawningAt(const std::string& hint, const std::string& at,
                                     const std::string& scene = "FFA_TownSquare") {
    const std::string folder = FreshFolder(hint);
    std::filesystem::copy(
        std::getenv("VANTREL_CONTENT"), folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::string map = folder + "/maps/" + scene + ".yaml";
    std::ifstream in(map);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string yaml = text.str();
    static const std::regex spawns(R"(( *)- \{name: Spawn\d+, .*SpawnPointIndificator.*\n)");
    bool first = true;
    std::string out;
    std::smatch m;
    std::string::const_iterator from = yaml.cbegin();
    while (std::regex_search(from, yaml.cend(), m, spawns)) {
        out.append(from, m[0].first);
        if (first)
            out += m[1].str() + "- {name: Spawn1, position: " + at +
                   ", components: {SpawnPointIndificator: {ForAllPlayers: true}}}\n";
        first = false;
        from = m[0].second;
    }
    out.append(from, yaml.cend());
    std::ofstream(map, std::ios::trunc) << out;
    return folder;
}

}  // namespace vantrel::play
