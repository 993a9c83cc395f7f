#pragma once
// Steps of the session's play-throughs: reading described fields, waiting on them, and the way from a
// first start into a room.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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

/// The text of the first shown label whose path ends with the suffix; none when no such label shows.
inline std::optional<std::string> ShownLabelIfAny(Player& p, const std::string& suffix) {
    const nlohmann::json reply = p.Do("get Label Text");
    for (const auto& label : reply["instances"])
        if (label["active"] == true && label["path"].get<std::string>().ends_with(suffix))
            return label["fields"]["Text"].get<std::string>();
    return std::nullopt;
}

/// The text of the shown label whose path ends with the suffix, or empty.
inline std::string ShownLabel(Player& p, const std::string& suffix) {
    return ShownLabelIfAny(p, suffix).value_or("");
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
    ChooseWhenShown(p, mode);
    ChooseWhenShown(p, map);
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

/// The content of a duel on the town square (see ContentSpawningAt) whose dropped weapons lie until the
/// round ends, so that only the round's end can take them away.
inline std::string DuelContent(const std::string& hint, const std::string& at) {
    const std::string folder = ContentSpawningAt(hint, at);
    EditFile(folder + "/session/Gamemode_FFA.yaml", [](std::string& yaml) {
        const std::string after = "    ReSpawnEnabled: true\n";
        yaml.insert(yaml.find(after) + after.size(), "    WeaponDestroyTime: 900\n");
    });
    return folder;
}

/// Replaces the first `from` in the file by `to`; fails the test when the file has none.
inline void Replace(const std::string& file, const std::string& from, const std::string& to) {
    bool found = false;
    EditFile(file, [&](std::string& text) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return;
        text.replace(at, from.size(), to);
        found = true;
    });
    ASSERT_TRUE(found) << file << ": " << from;
}

/// The free-for-all of `folder` gives bodies at round starts only, waits for `players` before its
/// first round, and ends each round after `seconds` on the clock: a dead player watches until the next
/// round however slowly the frames come, and gets a body back when it starts. (By default a dead body
/// comes back at its owner's next look, which comes every five seconds, so at any moment within them.)
inline void BodiesAtRoundStarts(const std::string& folder, int seconds, int players) {
    Replace(folder + "/session/Gamemode_FFA.yaml", "SpawnType: Always", "SpawnType: OnRoundStarts");
    Replace(folder + "/session/Gamemode_FFA.yaml", "MinimalPlayersForThisGamemode: 1",
            "MinimalPlayersForThisGamemode: " + std::to_string(players));
    Replace(folder + "/session/Session.yaml", "TimeUpdater: {RoundTime: 300}",
            "TimeUpdater: {RoundTime: " + std::to_string(seconds) + "}");
}

/// Lets the player's frames run until the check holds; fails after `seconds` of game time.
inline void WaitUntil(Player& p, const std::string& what, const std::function<bool()>& check,
                      double seconds = 60) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (check()) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": never " << what;
}

/// The shooter fires single shots until the check holds on the watcher's screen; `afterEachShot` looks
/// in the frames just after each one. Held fire would run on for as long as the test takes to look,
/// however slowly a sanitizer runs it, and a body back at the same spot within seconds would die twice.
inline void ShootUntil(Player& shooter, Player& watcher, const std::string& what,
                       const std::function<bool()>& check, const std::function<void()>& afterEachShot = {}) {
    WaitUntil(watcher, what, [&] {
        if (check()) return true;
        shooter.Do("button left tap");
        shooter.Do("wait 0.05");
        if (afterEachShot) afterEachShot();
        watcher.Do("wait 0.25");
        return check();
    });
}

/// Every death the viewer's player records hold. A free-for-all gives a body back at its owner's next
/// look, which can come a moment after the death, too soon for a test to see the body gone: a death is
/// surest seen by its count.
inline int Deaths(Player& viewer) {
    int deaths = 0;
    const nlohmann::json reply = viewer.Do("get PlayerOnServer_Main deaths");
    for (const auto& one : reply["instances"]) deaths += one["fields"]["deaths"].get<int>();
    return deaths;
}

/// The health of the player's own body as that player sees it, or -1 while the player has none: the
/// bodies' health and input instances come in the same order.
inline float OwnHealth(Player& p) {
    const nlohmann::json health = p.Do("get PlayerHealth Health")["instances"];
    const nlohmann::json mobile = p.Do("get Mobile Mine")["instances"];
    for (std::size_t i = 0; i < health.size() && i < mobile.size(); ++i)
        if (mobile[i]["fields"]["Mine"] == true) return health[i]["fields"]["Health"].get<float>();
    return -1;
}

/// The whole stored save, as text.
inline std::string SaveText(const std::string& folder) {
    std::ifstream in(folder + "/Saves", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ToBase64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(value >> 18) & 63];
        out += digits[(value >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(value >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[value & 63] : '=';
    }
    return out;
}

inline std::string FromBase64(const std::string& text) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char ch : text) {
        const auto at = digits.find(ch);
        if (at == std::string::npos) break;
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

/// The stored profile record, as the save controller's entry of the container holds it; null when none.
inline nlohmann::json StoredProfile(const std::string& folder) {
    const nlohmann::json container = nlohmann::json::parse(SaveText(folder), nullptr, false);
    if (container.is_discarded() || !container.contains("SavedData")) return nullptr;
    for (const auto& entry : container["SavedData"])
        if (entry.value("Token", "") == "SaveController")
            return nlohmann::json::parse(FromBase64(entry.value("Data", "")), nullptr, false);
    return nullptr;
}

}  // namespace vantrel::play
