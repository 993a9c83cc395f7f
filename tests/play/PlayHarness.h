#pragma once
// Starts players (one vantrel-driver process each) and a vantrel-server on a free loopback port, and
// talks to them as a player would. Waits for conditions, never for a fixed time.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vantrel::play {

/// Whether these play-throughs run under a sanitizer, whose slow frames make timings meaningless: such
/// a build reports its figures instead of holding them to a target.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

/// A child process with its standard input and output joined to us; ended when destroyed.
class Process {
public:
    Process(const std::vector<std::string>& command, const std::string& stderrFile);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    /// One line of its standard output; throws after `timeout` real seconds or at its end.
    std::string ReadLine(double timeout);
    void WriteLine(const std::string& line);
    /// Waits for it to end by itself, else stops it; returns its exit status (128 + signal).
    int Wait(double timeout);
    /// Asks it to stop (SIGTERM) and waits; returns its exit status.
    int Stop(double timeout = 10);
    bool Running();
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    int status_ = -1;
};

/// The local server: load balancer and game server in one process.
class Server {
public:
    explicit Server(std::string key = "play-test-key");
    /// On a given port, for a server that comes back where players expect it.
    Server(std::string key, int port);
    /// With more of the server's options, such as the game-server address that rooms advertise.
    Server(std::string key, int port, const std::vector<std::string>& extra);
    ~Server();
    /// Stops it with SIGTERM; its exit status.
    int Stop();
    int Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& Key() const { return key_; }
    pid_t Pid() const { return process_ ? process_->Pid() : -1; }

private:
    std::string key_;
    std::unique_ptr<Process> process_;
    int port_ = 0;
};

/// One player: a driver process with its own data folder. With VANTREL_PLAY_FILM set to a folder, each
/// player instead draws in a window on an X display of its own and saves a picture there after a
/// command at most once a second, named after the test and the player: a film of the play-through
/// to look at as a player would (at 1280 x 720, or at the VANTREL_PLAY_FILM_SIZE given as WxH).
class Player {
public:
    struct Setup {
        const Server* server = nullptr;
        std::string dataDir;  // empty: a fresh folder
        double speed = 1;
        std::vector<std::string> extra;
        std::vector<std::pair<std::string, std::string>> environment;
    };
    Player(std::string name, Setup setup);
    ~Player();

    /// Sends a command and returns its reply; a reply with "ok": false fails the test.
    nlohmann::json Do(const std::string& command, double timeout = 90);
    /// Sends the commands together, so that the game runs them back to back in one frame once the first
    /// that waits (such as "until scene X") is met; returns their replies in order.
    std::vector<nlohmann::json> DoAll(const std::vector<std::string>& commands, double timeout = 90);
    /// Sends a command that is expected to fail and returns its error text.
    std::string Fails(const std::string& command, double timeout = 90);
    /// Sends a command that may rightly fail, such as a press on a page that can give way at any frame,
    /// and returns whether it succeeded.
    bool Tries(const std::string& command, double timeout = 90);
    std::vector<std::string> Texts();
    std::string Scene() { return Do("scene")["scene"]; }
    /// Leaves with "quit" and returns the exit status.
    int Quit();
    const std::string& Name() const { return name_; }
    const std::string& DataDir() const { return dataDir_; }
    pid_t Pid() const { return process_ ? process_->Pid() : -1; }
    /// In a film, a picture of the screen named after the test, the player and `name`; else nothing.
    void Picture(const std::string& name);
    /// What a failed play-through prints: visible texts and the last log lines.
    std::string Report();

private:
    /// In a film, a picture once a second has passed since the last.
    void Film();

    std::string name_;
    std::string dataDir_;
    std::string stderrFile_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Process> display_;  // only in a film
    std::unique_ptr<Process> process_;
    std::string filmPrefix_;
    std::string filmSize_;
    int filmFrame_ = 0;
    std::chrono::steady_clock::time_point lastPicture_{};
};

/// Base of play-throughs: prints every player's report when a test fails.
class PlayTest : public ::testing::Test {
protected:
    Player& AddPlayer(const std::string& name, Player::Setup setup = {});
    void TearDown() override;
    std::vector<std::unique_ptr<Player>> players_;
};

/// A new player's first run, as that player makes it: the policy page, the guest button with the privacy
/// and guest notices, a name, ending in the menu; with `openLobby`, then the lobby once the local
/// server has answered. Each button is pressed once it shows and has been laid out.
void GuestFirstRun(Player& p, const std::string& name, bool openLobby = false);

/// Takes the menu's daily gift when its popup shows within three seconds, as a player does before anything
/// else on the page can be pressed.
void TakeDailyGift(Player& p);

/// What a player chooses on the room page, by the names it shows; an empty field keeps the page's offer.
struct RoomOptions {
    std::string mode;                // "Free for all", "Sandbox", "Golf", ...
    std::string map;                 // the map's shown name; empty: the map the page marks first
    std::string name;                // empty: the made-up name the page offers
    std::string password;            // empty: an open room
    int limit = 0;                   // 2, 8, 16 or 24; 0: the page's sixteen
    std::vector<std::string> rules;  // the mode's rule toggles to press, such as "Friendly fire"
    std::string scene;               // the map's scene to wait for; empty: only until the menu is left
};

/// From the lobby: opens the room page, makes the choices and presses Create (again while a press only
/// finished connecting), then waits until the map's scene is the active one. A room of that name that
/// already exists is joined instead, as the page does.
void CreateRoom(Player& p, const RoomOptions& room);

/// A new player's first run as `GuestFirstRun` makes it, the gift taken, then "Play online" and the
/// lobby once the local server has answered.
void EnterLobby(Player& p, const std::string& name);

/// A new player's first run as a guest in Russian, under that name, to the home page with the day's gift
/// taken.
void RussianGuestFirstRun(Player& p, const std::string& name);

/// Presses the widget (by its text or object name) once it shows and has been laid out.
void PressWhenShown(Player& p, const std::string& label);

/// Presses a cell of a choice grid (a mode, a map) by its text until the grid marks that cell chosen: a
/// press can miss while the grid lays out cells it has just made.
void ChooseWhenShown(Player& p, const std::string& label);

/// Focuses a field by a press and types into it; the whole old text is selected on focus, so it goes.
void TypeIntoField(Player& p, const std::string& field, const std::string& text);

/// Whether some visible text holds `text`.
bool ShowsText(Player& p, const std::string& text);

/// A fresh folder under the test's temporary folder.
std::string FreshFolder(const std::string& hint);

/// A copy of the game's content in a fresh folder, for a play-through that changes some of it; the game
/// starts at `firstScene`. Empty when the content's folder is not known.
std::string CopyOfContent(const std::string& hint, const std::string& firstScene = "Policy");

/// Rewrites a text file through `edit`.
void EditFile(const std::string& file, const std::function<void(std::string&)>& edit);

/// The game's content with the spawn points of a map (the town square unless named) replaced by one at
/// `at`, so that the players of a duel stand where the test expects them: each process reads its own
/// copy, and a body is spawned by its owner.
std::string ContentSpawningAt(const std::string& hint, const std::string& at,
                              const std::string& scene = "FFA_TownSquare");

/// Replaces the whole line of `text` that starts with `key` by `line`; whether there was one.
bool ReplaceLine(std::string& text, const std::string& key, const std::string& line);

/// Writes a plain stand-in scene for a map into a copy of the content, in place of any the content has:
/// the map session, the in-game interface when asked, the map's name and a "Leave" button (object
/// `LeaveRoom`) back to the menu.
void WriteMapStandIn(const std::string& content, const std::string& map, bool withInterface);

/// Leaves a stand-in map by its button, back to the menu. Left Alt frees the pointer that the body holds,
/// as on the desktop, and is let go only once the menu is there: let go at once, the body's capture took
/// the mouse before the click's release and the press never ended.
void LeaveMapStandIn(Player& p);

}  // namespace vantrel::play
