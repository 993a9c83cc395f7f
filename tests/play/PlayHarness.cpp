/*
 * Starts real game and server processes for the tests and drives them through pipes. A command
 * goes out as one text line and its answer comes back as one line of JSON, so a caller that writes
 * a command must also read its reply before the next exchange. The process wrapper owns the child
 * and the pipe ends; the server and the players build command lines on top of it, and the test
 * fixture owns the players. A server has to exist before the players that are given its address
 * and key. The free functions further down are scripted steps of play made from those commands.
 * Folders made along the way go on a shared list, which the fixture empties after the test.
 */
#include "play/PlayHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "play/DesktopWindow.h"

extern char** environ;

namespace vantrel::play {
namespace {
// Seconds on a clock that does not jump when the system time is changed, so only differences
// between two readings mean something.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A file that cannot be opened gives an empty list, which lets a report ask for logs that were not
// written yet.
std::vector<std::string> LastLines(const std::string& file, std::size_t count) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // With 30 lines read and a count of 25, the first 5 are erased and the newest 25 stay in
    // order.
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return lines;
}
}  // namespace

namespace {
/// The folders made for the running test, removed when it ends without a failure; a failed test's are
/// kept for its report.
std::vector<std::string>& TestFolders() {
    static std::vector<std::string> folders;
    return folders;
}
}  // namespace

std::string FreshFolder(const std::string& hint) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs that run side by side apart, and the counter keeps the
    // folders of one program apart, even when the hint is the same.
    const std::string folder = ::testing::TempDir() + "vantrel-play-" + std::to_string(getpid()) + "-" +
                               std::to_string(counter++) + "-" + hint;
    // An earlier process with the same id may have left a folder of this name behind; its files
    // must not leak into this test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TestFolders().push_back(folder);
    return folder;
}

// Gives the copy's path, or an empty string when VANTREL_CONTENT is not set or App.yaml has no
// line that starts with "FirstScene:". The edit is made to the copy, so the source content stays
// as it was for other tests.
std::string CopyOfContent(const std::string& hint, const std::string& firstScene) {
    const char* source = std::getenv("VANTREL_CONTENT");
    if (!source) return {};
    const std::string folder = FreshFolder(hint);
    std::filesystem::copy(
        source, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    bool found = false;
    EditFile(folder + "/app/App.yaml",
             [&](std::string& app) { found = ReplaceLine(app, "FirstScene:", "FirstScene: " + firstScene); });
    return found ? folder : std::string();
}

// Reads the whole file, lets the callback change the text in place and writes it back. Binary mode
// on both sides keeps the line endings as they are. The inner block closes the reader before the
// same file is truncated for writing.
void EditFile(const std::string& file, const std::function<void(std::string&)>& edit) {
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    edit(text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Copies the content and leaves the map with a single spawn point for all players, so a test knows
// where a player appears. The position is pasted into the YAML as given, so it must already be
// written as a YAML value.
std::string ContentSpawningAt(const std::string& hint, const std::string& at, const std::string& scene) {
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
    // Matches whole one-line entries. The dot does not cross a line break, so one match cannot
    // swallow the next entry; the first group keeps the indentation for the replacement.
    static const std::regex spawns(R"(( *)- \{name: Spawn\d+, .*SpawnPointIndificator.*\n)");
    bool first = true;
    std::string out;
    std::smatch m;
    std::string::const_iterator from = yaml.cbegin();
    // Text between matches is copied unchanged. The first spawn line gives way to the new one at
    // the same indentation and the later ones are dropped: three spawn lines become one. A map
    // without a match is written back as it was.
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

// Replaces the first line that begins with the key and tells whether there was one. An indented
// key, or one in the middle of a line, does not count.
bool ReplaceLine(std::string& text, const std::string& key, const std::string& line) {
    std::string::size_type at = 0;
    if (text.compare(0, key.size(), key) != 0) {
        // In "A: 1\nFirstScene: X\nB: 2" the search for the break plus the key finds 4; the step
        // forward makes it 5, the first character of the line, so the break before it survives.
        at = text.find("\n" + key);
        if (at == std::string::npos) return false;
        ++at;
    }
    // The range stops before the line break, here at 18, so 13 characters are replaced and the
    // next line stays separate. A last line without a break runs to the end of the text.
    const std::string::size_type end = text.find('\n', at);
    text.replace(at, (end == std::string::npos ? text.size() : end) - at, line);
    return true;
}

// Swaps a map for a small scene of the same name that holds the session, a loader, a text "In
// <map>" and a button for leaving. LeaveMapStandIn relies on the button's name and its label, so
// the two must change together.
void WriteMapStandIn(const std::string& content, const std::string& map, bool withInterface) {
    // The paths are collected first and removed afterwards, because it is unspecified whether a
    // running directory iterator notices files that are deleted under it.
    std::vector<std::filesystem::path> built;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content))
        if (entry.path().filename() == map + ".yaml") built.push_back(entry.path());
    for (const auto& path : built) std::filesystem::remove(path);
    std::filesystem::create_directories(content + "/standins");
    std::ofstream(content + "/standins/" + map + ".yaml")
        << "scene: " << map << "\nobjects:\n  - use: session/Session\n"
        << (withInterface ? "  - use: hud/InGameInterface\n" : "")
        << "  - name: Loader\n    components: {SceneLoadingManager: {}}\n"
        << "  - name: Screen\n    components: {Canvas: {SortOrder: 100}, RectTransform: {}}\n    children:\n"
        << "      - name: Where\n        components:\n          RectTransform: {Size: [400, 48]}\n"
        << "          Label: {Text: In " << map << "}\n"
        << "      - name: LeaveRoom\n        use: ui/Button\n        components:\n"
        << "          RectTransform: {Position: [0, -80]}\n"
        << "          Button: {Actions: [{object: /Loader, method: Disconnection}]}\n"
        << "        children: [{name: Text, components: {Label: {Text: Leave}}}]\n";
}

// Leaves through the button that WriteMapStandIn put there. LeftAlt stays down from before the
// press until the menu has loaded, and is released at the end so that later steps do not run with
// it held.
void LeaveMapStandIn(Player& p) {
    p.Do("key LeftAlt down");
    p.Do("until text Leave");
    p.Do("wait 0.2");
    // By the button's own name: the body's on-screen controls hold a "Leave" of their own.
    p.Do("click LeaveRoom");
    p.Do("until scene Menu");
    p.Do("key LeftAlt up");
}

// Process ---------------------------------------------------------------------------------------------

Process::Process(const std::vector<std::string>& command, const std::string& stderrFile) {
    // The close-on-exec flag keeps these pipe ends out of other children started later, which
    // could otherwise hold a pipe open after its owner has closed it. The copies made onto 0 and 1
    // below lose the flag, so the child keeps them.
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // Error output goes to a file, so it cannot mix with the reply lines, and the child cannot
    // block on a pipe that nobody reads.
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // No search through PATH takes place, so the first word must be a path. The error comes back
    // as the return value and not through errno; it is kept until the cleanup below is done.
    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // If the parent kept this write end open, reading the other end would not report the end of
    // the stream after the child has died, and ReadLine would sit out its whole timeout.
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    if (error != 0) throw std::runtime_error("cannot start " + command[0]);
}

// Gives the child 5 seconds to end by itself before Wait turns to signals. The pipes are closed
// after the child has been reaped.
Process::~Process() {
    Wait(5);
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

// Returns the next line without its break. One read can bring several replies, so whatever follows
// the break stays in the buffer: after "{a}\n{b}\n{c" two calls are answered without reading and
// "{c" waits for its rest. Throws on timeout and when the stream ends.
std::string Process::ReadLine(double timeout) {
    const double until = Now() + timeout;
    for (;;) {
        const std::size_t newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        const double left = until - Now();
        if (left <= 0) throw std::runtime_error("no answer within " + std::to_string(timeout) + " s");
        pollfd p{out_, POLLIN, 0};
        // The extra millisecond rounds up: with 0.0004 s left the product is cut to 0, and polling
        // with 0 would spin. A timeout or an interrupted poll goes round the loop, where the time
        // left is worked out again.
        if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("the process ended");
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

// The text may hold line breaks of its own; DoAll uses that to hand over several commands in one
// write.
void Process::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    // Writing to a child that has ended would raise SIGPIPE and kill the whole test program.
    // Ignored, it turns into a failed write and so into an exception that names the problem. The
    // setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("the process does not read its input");
}

// Also collects the child's exit status, which the system hands out once; a status_ of zero or
// more means that this has happened. From then on pid_ may belong to another process, so Stop and
// Wait ask here before they send a signal.
bool Process::Running() {
    if (status_ >= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // An exit with code 3 gives 3, and an end by SIGTERM, signal 15, gives 143, so a caller
        // that expects 0 notices a kill as well.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

// A child that handles SIGTERM and exits in order gives its own exit code. Called again, it sends
// nothing and returns the stored status.
int Process::Stop(double timeout) {
    if (Running()) kill(pid_, SIGTERM);
    return Wait(timeout);
}

// Waits for up to the timeout, then sends SIGTERM and allows 5 more seconds, then sends SIGKILL.
// The child has ended and status_ is set when this returns.
int Process::Wait(double timeout) {
    const double until = Now() + timeout;
    while (Running() && Now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running()) {
        kill(pid_, SIGTERM);
        const double hard = Now() + 5;
        while (Running() && Now() < hard) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Running()) {
            kill(pid_, SIGKILL);
            int status = 0;
            // This wait may block, because SIGKILL can be neither caught nor ignored. The status
            // is then set by hand to 128 + 9 = 137.
            waitpid(pid_, &status, 0);
            status_ = 128 + SIGKILL;
        }
    }
    return status_;
}

// Server ----------------------------------------------------------------------------------------------

Server::Server(std::string key) : Server(std::move(key), 0) {}

Server::Server(std::string key, int port) : Server(std::move(key), port, {}) {}

// Returns once the server has announced that it listens, so players made afterwards can connect at
// once. With port 0 the system picks a free port, and the number is taken from the announcement.
Server::Server(std::string key, int port, const std::vector<std::string>& extra) : key_(std::move(key)) {
    const std::string folder = FreshFolder("server");
    std::vector<std::string> command{VANTREL_SERVER,       "--listen", "127.0.0.1", "--port",
                                     std::to_string(port), "--key",    key_};
    command.insert(command.end(), extra.begin(), extra.end());
    process_ = std::make_unique<Process>(command, folder + "/server.log");
    const std::regex listening(R"(listening on 127\.0\.0\.1:(\d+))");
    for (;;) {
        // The 30 seconds count anew for each line. A server that ends before it listens makes this
        // throw, so the loop does not hang on it.
        const std::string line = process_->ReadLine(30);
        std::smatch m;
        if (std::regex_search(line, m, listening)) {
            port_ = std::stoi(m[1]);
            break;
        }
    }
}

Server::~Server() {
    Stop();
}

// Can be called again after the server has ended and then returns the same code, so the destructor
// does no harm after a test has stopped the server itself.
int Server::Stop() {
    return process_ ? process_->Stop() : -1;
}

// Player ----------------------------------------------------------------------------------------------

Player::Player(std::string name, Setup setup) : name_(std::move(name)) {
    // A folder passed in belongs to the caller and is not removed by the destructor, so it can
    // serve another player later. A folder made here is removed with the player unless the test
    // failed.
    dataDir_ = setup.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = FreshFolder(name_);
        ownsDataDir_ = true;
    }
    stderrFile_ = FreshFolder(name_ + "-stderr") + "/driver-stderr.log";
    // The env program sets variables for this one player and then replaces itself with the driver,
    // so the process id stays the same and signals reach the driver directly.
    std::vector<std::string> command{"/usr/bin/env"};
    const char* film = std::getenv("VANTREL_PLAY_FILM");
    if (film && *film) {
        // A display of its own, so that one player's pointer captured for looking moves nobody else's.
        static std::atomic<int> displays{0};
        // The number lies between 200 and 899. With process id 1000 the first display is 200 +
        // 8000 % 700 = 500 and the second 501; the next process id starts 8 higher, so
        // neighbouring test programs stay apart for up to 8 displays each.
        const std::string display = ":" + std::to_string(200 + (getpid() * 8 + displays++) % 700);
        // VANTREL_PLAY_FILM_SIZE=WxH films at another window size. The screen holds any window a
        // play-through asks for; the pictures are of the window.
        const char* sizeSetting = std::getenv("VANTREL_PLAY_FILM_SIZE");
        filmSize_ = sizeSetting && *sizeSetting ? sizeSetting : "1280x720";
        display_ =
            std::make_unique<Process>(std::vector<std::string>{"/usr/bin/Xvfb", display, "-screen", "0",
                                                               "1920x1080x24", "-nolisten", "tcp"},
                                      FreshFolder(name_ + "-display") + "/xvfb.log");
        if (!DisplayReady(display, 10))
            throw std::runtime_error(name_ + ": Xvfb did not start on " + display);
        // There is no current test outside a running one; the pictures are then named "play" in
        // place of the test's name.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(film);
        filmPrefix_ = std::string(film) + "/" + (test ? test->name() : "play") + "-" + name_ + "-";
        // The option that unsets a variable has to stand before the assignments. An inherited
        // SDL_VIDEODRIVER could keep the game from drawing on this display. The last entry turns
        // off leak checking in AddressSanitizer builds and replaces any inherited options.
        for (const std::string& word : {std::string("-u"), std::string("SDL_VIDEODRIVER"),
                                        "DISPLAY=" + display, std::string("ASAN_OPTIONS=detect_leaks=0")})
            command.push_back(word);
    }
    // These come after the film's own settings, so a test's value for the same variable wins.
    for (const auto& [key, value] : setup.environment) command.push_back(key + "=" + value);
    command.push_back(VANTREL_DRIVER);
    if (!display_) command.push_back("--headless");
    // A play-through that chooses its own window size keeps it in a film.
    if (display_ && std::find(setup.extra.begin(), setup.extra.end(), "--size") == setup.extra.end()) {
        command.push_back("--size");
        command.push_back(filmSize_);
    }
    for (const std::string& word :
         {std::string("--data-dir"), dataDir_, std::string("--speed"), std::to_string(setup.speed)})
        command.push_back(word);
    // The address and key are copied into the command line here, so stopping or replacing the
    // server later does not disturb a running player.
    if (setup.server) {
        command.push_back("--server");
        command.push_back(setup.server->Address());
        command.push_back("--key");
        command.push_back(setup.server->Key());
    }
    command.insert(command.end(), setup.extra.begin(), setup.extra.end());
    process_ = std::make_unique<Process>(command, stderrFile_);
}

Player::~Player() {
    if (process_ && process_->Running()) {
        // Writing throws when the driver no longer reads, and an exception must not leave a
        // destructor.
        try {
            process_->WriteLine("quit");
        } catch (...) {
        }
        process_->Wait(10);
    }
    // The driver has to be gone before its display is taken away.
    process_.reset();
    display_.reset();
    if (ownsDataDir_ && !::testing::Test::HasFailure()) std::filesystem::remove_all(dataDir_);
}

// Called after commands and takes at most one picture per second of real time, and none without a
// display. It talks to the process directly because Do calls it, and going through Do would call
// it again. The reply must be read here, or the next command would take it for its own.
void Player::Film() {
    if (!display_ || !process_->Running()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPicture_ < std::chrono::seconds(1)) return;
    lastPicture_ = now;
    char number[16];
    std::snprintf(number, sizeof number, "%04d", filmFrame_++);
    process_->WriteLine("screenshot " + filmPrefix_ + number + ".png");
    process_->ReadLine(30);
}

void Player::Picture(const std::string& name) {
    if (!display_ || !process_->Running()) return;
    Do("wait 0.5");  // the page's pictures and fades settle
    Do("screenshot " + filmPrefix_ + name + ".png", 30);
}

// Sends one command and returns its reply. A refused command marks the test as failed but still
// returns, so the play-through goes on; an answer that is not JSON, a timeout or an ended process
// throws.
nlohmann::json Player::Do(const std::string& command, double timeout) {
    process_->WriteLine(command);
    const std::string line = process_->ReadLine(timeout);
    nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
    if (reply.is_discarded()) throw std::runtime_error(name_ + ": not JSON: " + line);
    // A reply without an "ok" field counts as refused, and the whole line then serves as the error
    // text if there is none.
    if (!reply.value("ok", false))
        ADD_FAILURE() << name_ << ": '" << command << "' failed: " << reply.value("error", line);
    Film();
    return reply;
}

// Sends the commands in one write, so no round trip lies between them, then reads one reply for
// each in the same order. Refusals are recorded as in Do.
std::vector<nlohmann::json> Player::DoAll(const std::vector<std::string>& commands, double timeout) {
    std::string lines;
    for (const std::string& command : commands) lines += (lines.empty() ? "" : "\n") + command;
    process_->WriteLine(lines);
    std::vector<nlohmann::json> replies;
    for (const std::string& command : commands) {
        const std::string line = process_->ReadLine(timeout);
        nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
        if (reply.is_discarded()) throw std::runtime_error(name_ + ": not JSON: " + line);
        if (!reply.value("ok", false))
            ADD_FAILURE() << name_ << ": '" << command << "' failed: " << reply.value("error", line);
        replies.push_back(std::move(reply));
    }
    // Waits until the replies above have been read; a screenshot requested earlier would put its
    // own reply among them.
    Film();
    return replies;
}

// The counterpart of Do for commands that must be refused: success, or a reply without an "ok"
// field, fails the test. Returns the error text so the caller can check it.
std::string Player::Fails(const std::string& command, double timeout) {
    process_->WriteLine(command);
    const nlohmann::json reply = nlohmann::json::parse(process_->ReadLine(timeout), nullptr, false);
    if (reply.value("ok", true)) ADD_FAILURE() << name_ << ": '" << command << "' was expected to fail";
    return reply.value("error", std::string());
}

// For a command that may or may not work: the outcome is returned and neither result fails the
// test.
bool Player::Tries(const std::string& command, double timeout) {
    process_->WriteLine(command);
    const nlohmann::json reply = nlohmann::json::parse(process_->ReadLine(timeout), nullptr, false);
    Film();
    return reply.value("ok", false);
}

std::vector<std::string> Player::Texts() {
    return Do("texts")["texts"].get<std::vector<std::string>>();
}

int Player::Quit() {
    process_->WriteLine("quit");
    // The driver may end before its answer arrives, so a missing reply is accepted and the exit
    // code decides.
    try {
        process_->ReadLine(10);
    } catch (...) {
    }
    return process_->Wait(20);
}

// Asks the driver directly and catches what goes wrong, since Do could add failures or throw in
// the middle of reporting a failed test.
std::string Player::Report() {
    std::string out = "--- " + name_ + " (data in " + dataDir_ + ")\n";
    if (process_ && process_->Running()) {
        try {
            process_->WriteLine("texts");
            out += "visible texts: " + process_->ReadLine(5) + "\n";
        } catch (const std::exception& e) {
            out += std::string("visible texts: unavailable (") + e.what() + ")\n";
        }
    } else {
        out += "the process has ended\n";
    }
    out += "last log lines:\n";
    for (const std::string& line : LastLines(dataDir_ + "/vantrel.log", 25)) out += "  " + line + "\n";
    for (const std::string& line : LastLines(stderrFile_, 10)) out += "  stderr: " + line + "\n";
    return out;
}

// PlayTest --------------------------------------------------------------------------------------------

Player& PlayTest::AddPlayer(const std::string& name, Player::Setup setup) {
    // The players are held by pointer, so the references handed out earlier stay valid when the
    // vector grows.
    players_.push_back(std::make_unique<Player>(name, std::move(setup)));
    return *players_.back();
}

// The order matters: reports need the players still running, and the folders can go once the
// players that write into them have ended.
void PlayTest::TearDown() {
    if (HasFailure())
        for (auto& player : players_) std::fprintf(stderr, "%s", player->Report().c_str());
    players_.clear();
    std::error_code ignored;
    if (!HasFailure())
        for (const std::string& folder : TestFolders()) std::filesystem::remove_all(folder, ignored);
    // Cleared after a failure too; otherwise the next successful test would delete the folders
    // kept for this one's report.
    TestFolders().clear();
}

// Looks for the gift for about 3 seconds of waits and returns quietly when none is offered.
void TakeDailyGift(Player& p) {
    for (int tries = 0; tries < 30; ++tries) {
        const std::vector<std::string> texts = p.Texts();
        if (std::find(texts.begin(), texts.end(), "Take the gift") != texts.end()) {
            p.Do("wait 0.2");
            p.Do("click Take the gift");
            // The coins fade in and out over the menu, which takes presses again once they are gone.
            const auto alpha = [&p] {
                return p.Do("get DayGift Alpha")["instances"][0]["fields"]["Alpha"].get<double>();
            };
            // The fade has to be seen starting before its end is awaited: right after the press
            // the value may still be 0, and the second loop alone would take that for finished.
            for (int wait = 0; wait < 100 && alpha() <= 0; ++wait) p.Do("wait 0.05");
            for (int wait = 0; wait < 200 && alpha() > 0; ++wait) p.Do("wait 0.05");
            p.Do("wait 0.1");
            return;
        }
        p.Do("wait 0.1");
    }
}

// Goes through the first start from the consent page to the main menu, and on to the server list
// if asked. Two pages carry an "Accept" button, so the text of the second is awaited before it is
// pressed again.
void GuestFirstRun(Player& p, const std::string& name, bool openLobby) {
    const auto press = [&p](const std::string& label) {
        p.Do("until text " + label);
        p.Do("wait 0.2");
        p.Do("click " + label);
    };
    const auto shows = [&p](const std::string& text) {
        const std::vector<std::string> texts = p.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    press("Accept");
    press("Play as guest");
    p.Do("until text To play, please accept how we look after your data.");
    press("Accept");
    p.Do("until text Playing as a guest");
    press("Continue");
    p.Do("until scene Menu");
    p.Do("until text What should we call you?");
    // The whole offered name is selected on focus, so typing replaces it.
    TypeIntoField(p, "Name", name);
    p.Do("wait 0.1");
    press("Let's play");
    p.Do("until text Play online");
    TakeDailyGift(p);
    if (!openLobby) return;
    press("Play online");
    p.Do("until text Server list");
    // Stops waiting after 300 tries without failing the test; CreateRoom presses again if the
    // connection is still not ready.
    for (int tries = 0; tries < 300 && shows("Connecting to the server…"); ++tries) p.Do("wait 0.1");
}

// The same path with the Russian labels. It ends in the main menu and does not open the server
// list.
void RussianGuestFirstRun(Player& p, const std::string& name) {
    PressWhenShown(p, "Принять");
    PressWhenShown(p, "Играть как гость");
    p.Do("wait 0.5");
    PressWhenShown(p, "Принять");
    PressWhenShown(p, "Продолжить");
    p.Do("until text Как вас называть?");
    TypeIntoField(p, "Name", name);
    PressWhenShown(p, "Играть");
    p.Do("until text Играть онлайн");
    p.Do("wait 1");
    if (ShowsText(p, "Забрать подарок")) {
        p.Do("click Забрать подарок");
        p.Do("wait 3");  // presses are not taken while the gift's coins fly
    }
}

void PressWhenShown(Player& p, const std::string& label) {
    p.Do("until text " + label);
    p.Do("wait 0.2");
    p.Do("click " + label);
}

// Presses the label once, then up to ten times more while the grid marks a different cell.
void ChooseWhenShown(Player& p, const std::string& label) {
    // The cell whose label shows the text, and whether its grid marks it chosen; nothing when no grid
    // cell shows it (a plain button) or the grid marks none, which one press settles. A grid's cells share
    // one path, so the label's cell is found by its place among the labels of that path, which follow the
    // cells' order.
    const auto chosen = [&]() -> std::optional<bool> {
        // The replies are held: a loop over a part of a temporary reply would outlive it.
        const nlohmann::json texts = p.Do("get Label Text");
        std::string at;
        int index = -1;
        std::map<std::string, int> seen;
        for (const auto& i : texts["instances"]) {
            // Inactive entries are skipped here and among the cells below, so that the two counts
            // run in step. If the label is the second of three on one path, index is 1 and the
            // second cell on the matching path gives the answer.
            if (i["active"] != true) continue;
            const std::string path = i["path"].get<std::string>();
            const int k = seen[path]++;
            if (index < 0 && i["fields"]["Text"] == label) {
                at = path;
                index = k;
            }
        }
        if (index < 0) return std::nullopt;
        const nlohmann::json cells = p.Do("get UI_SelectHelper isSelected");
        int k = 0;
        std::optional<bool> mine;
        bool anyChosen = false;
        for (const auto& cell : cells["instances"]) {
            if (cell["active"] != true) continue;
            const std::string path = cell["path"].get<std::string>();
            // The added slash keeps a cell "/Grid/Cell" from claiming a label under "/Grid/Cell2".
            if (!at.starts_with(path + "/")) continue;
            const bool marked = cell["fields"]["isSelected"] == true;
            anyChosen = anyChosen || marked;
            if (k++ == index) mine = marked;
        }
        // A choice that marks no cell (a map left to chance) cannot be told from a lost press.
        if (mine == false && !anyChosen) return std::nullopt;
        return mine;
    };
    PressWhenShown(p, label);
    // An empty optional does not equal false, so the loop goes on only when the grid clearly marks
    // another cell. The second look after the pause spares a press when the mark merely came late.
    for (int tries = 0; tries < 10 && chosen() == false; ++tries) {
        p.Do("wait 0.3");
        if (chosen() == false) p.Do("click " + label);
    }
    // A cell that its grid never marks (the map left to chance marks none of the maps) was pressed as
    // often as a player would; the room's own checks tell whether it took.
}

// Types the text a single time into the field with this object name and fails the test if it does
// not arrive.
void TypeIntoField(Player& p, const std::string& field, const std::string& text) {
    p.Do("wait 0.2");
    p.Do("click " + field);
    // The focused field of that name holds the text, or as much of it as the field's limit lets in. A
    // field may open with a text of its own (a save is named after the room), which the typed text
    // replaces: only the whole of it counts as arrived.
    int limit = 0;
    // Gives the text of the focused field, or nothing while the focus is elsewhere. It also stores
    // the field's limit, which arrived reads, so it has to run first.
    const auto typed = [&]() -> std::optional<std::string> {
        const nlohmann::json reply = p.Do("get InputField");
        for (const auto& instance : reply["instances"]) {
            const std::string path = instance["path"].get<std::string>();
            if (instance["fields"]["Focused"] != true || !path.ends_with("/" + field)) continue;
            limit = instance["fields"].value("CharacterLimit", 0);
            return instance["fields"]["Text"].get<std::string>();
        }
        return std::nullopt;
    };
    const auto arrived = [&](const std::optional<std::string>& now) {
        if (!now) return false;
        if (*now == text) return true;
        // Clipped by the limit: as many characters of the text as the limit, counted in code points.
        std::size_t points = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. With a limit
        // of 3, "Борис" arrives as "Бор": 6 bytes but 3 code points, and a prefix of the text, so
        // it counts as arrived.
        for (unsigned char c : *now) points += (c & 0xC0) != 0x80;
        return limit > 0 && points == static_cast<std::size_t>(limit) && text.starts_with(*now);
    };
    // A person types once the caret shows: on slow frames the click's release, and with it the focus,
    // can come after a fixed pause, and keys pressed before it go nowhere.
    for (int tries = 0; tries < 100 && !typed(); ++tries) p.Do("wait 0.05");
    p.Do("wait 0.1");
    p.Do("type " + text);
    std::optional<std::string> now = typed();
    for (int tries = 0; tries < 40 && !arrived(now); ++tries) {
        p.Do("wait 0.05");
        now = typed();
    }
    EXPECT_TRUE(arrived(now)) << p.Name() << " typed '" << text << "' into " << field << " but it holds '"
                              << now.value_or("(no focused field)") << "'";
}

// Finds the text inside longer labels too, unlike the comparison in GuestFirstRun, which wants the
// whole label.
bool ShowsText(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

void EnterLobby(Player& p, const std::string& name) {
    GuestFirstRun(p, name, true);
}

// Options left empty, or a limit of 0, keep what the dialog offers. The mode is chosen before the
// map is looked for.
void CreateRoom(Player& p, const RoomOptions& room) {
    PressWhenShown(p, "Create room");
    p.Do("until text Room name");
    if (!room.mode.empty()) ChooseWhenShown(p, room.mode);
    if (!room.map.empty()) ChooseWhenShown(p, room.map);
    if (!room.name.empty()) TypeIntoField(p, "RoomName", room.name);
    if (!room.password.empty()) TypeIntoField(p, "Password", room.password);
    if (room.limit > 0) PressWhenShown(p, std::to_string(room.limit));
    for (const std::string& rule : room.rules) PressWhenShown(p, rule);
    // A press made before the lobby's connection is ready only finishes connecting; the player presses
    // again once the menu has had time to leave and has not.
    const std::string menu = p.Scene();
    // Up to 12 presses, each followed by as much as 5 seconds of waits in short steps, so the
    // function moves on soon after the scene changes.
    for (int tries = 0; tries < 12 && p.Scene() == menu; ++tries) {
        p.Do("wait 0.2");
        p.Do("click Create");
        for (int step = 0; step < 50 && p.Scene() == menu; ++step) p.Do("wait 0.1");
    }
    if (!room.scene.empty()) p.Do("until scene " + room.scene);
    // Without a scene name in the options, this check is what reveals that the room was not
    // entered.
    EXPECT_NE(p.Scene(), menu) << p.Name() << " is still in the menu after creating '" << room.name << "'";
}

}  // namespace vantrel::play
