/*
 * Simulates a signed-in account and a cloud save with files below one shared folder. Activate
 * applies the switches file and loads the saved progress; after that each answered report updates
 * the maps and writes them back. The Answer values decide whether a request works, is refused or
 * gets no callback. Callbacks run on the caller's thread before the method returns, with the
 * account's lock released.
 */
#include "platform/phone/GameServices.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"

namespace vantrel::phone {

namespace {
// The data folder is only the initial value, taken on the first call; SetFolder assigns through
// the returned reference.
std::string& Folder() {
    static std::string folder = Files::DataFolder();
    return folder;
}
}  // namespace

// CloudSave builds its path from this folder on each use, but GameAccount keeps the path from its
// last Load, so after activation a new folder reaches the account only with the next Activate.
void GameAccount::SetFolder(std::string folder) {
    Folder() = std::move(folder);
}

GameAccount& GameAccount::Get() {
    static GameAccount account;
    return account;
}

namespace {
// A tester sets the services' answers in a plain file beside their data, one "service answer" a line:
// services "account", "cloud-open", "cloud-read" and "cloud-commit"; answers "normal", "refuse" and
// "silent". A line that names neither is skipped.
void ReadSwitches() {
    // Without the file the answers already set in code stay in force.
    const auto text = Files::ReadFile(Folder() + "/GameAccount/Switches");
    if (!text) return;
    const std::map<std::string, Answer> answers = {
        {"normal", Answer::Normal}, {"refuse", Answer::Refuse}, {"silent", Answer::Silent}};
    for (const std::string& line : Split(*text, "\n", true)) {
        const std::vector<std::string> words = Split(Trim(line), " ", true);
        // "cloud-read silent" gives two words and sets readAnswer to Silent; "account maybe" is
        // skipped because its answer is not in the map.
        if (words.size() != 2 || !answers.contains(words[1])) continue;
        const Answer answer = answers.at(words[1]);
        CloudSave& cloud = CloudSave::Get();
        if (words[0] == "account")
            GameAccount::Get().answer = answer;
        else if (words[0] == "cloud-open")
            cloud.openAnswer = answer;
        else if (words[0] == "cloud-read")
            cloud.readAnswer = answer;
        else if (words[0] == "cloud-commit")
            cloud.commitAnswer = answer;
        else
            continue;
        Log::Info("[GameAccount] {} answers {}", words[0], words[1]);
    }
}
}  // namespace

// Signing in is a separate step: authenticated_ is untouched here, and reports are refused until
// Authenticate succeeds.
void GameAccount::Activate() {
    activated_ = true;
    ReadSwitches();
    Load();
}

bool GameAccount::IsAuthenticated() const {
    return authenticated_;
}

// Silent leaves an earlier sign-in as it was, while Refuse also signs the player out.
void GameAccount::Authenticate(std::function<void(bool)> done) {
    if (answer == Answer::Silent) return;
    authenticated_ = answer == Answer::Normal;
    if (done) done(authenticated_);
}

void GameAccount::ReportProgress(const std::string& id, double progress, std::function<void(bool)> done) {
    if (answer == Answer::Silent) return;
    const bool ok = answer == Answer::Normal && authenticated_;
    if (ok) {
        std::lock_guard guard(lock_);
        // Progress never goes down: 40 followed by 25 stays 40. A new id starts at 0 through
        // operator[], so a negative first report is kept as 0.
        achievements_[id] = std::max(achievements_[id], progress);
    }
    // Store locks the same non-recursive mutex, so the guard above must end first or this call
    // would deadlock.
    Store();
    if (done) done(ok);
}

void GameAccount::ReportScore(const std::string& id, int64_t score, std::function<void(bool)> done) {
    if (answer == Answer::Silent) return;
    const bool ok = answer == Answer::Normal && authenticated_;
    if (ok) {
        std::lock_guard guard(lock_);
        // emplace keeps a first score exactly as reported, so -5 on a new board stays -5;
        // operator[] with max would have turned it into 0.
        auto [it, added] = scores_.emplace(id, score);
        if (!added) it->second = std::max(it->second, score);  // a board keeps the best score
    }
    Store();
    if (done) done(ok);
}

void GameAccount::LoadOwnScore(const std::string& id, std::function<void(bool, int64_t)> done) {
    if (answer == Answer::Silent || !done) return;
    bool valid = false;
    int64_t score = 0;
    {
        std::lock_guard guard(lock_);
        const auto it = scores_.find(id);
        // Being signed in is not checked here: a score loaded from the file is answered before
        // Authenticate too.
        valid = answer == Answer::Normal && it != scores_.end();
        if (valid) score = it->second;
    }
    done(valid, score);  // outside the lock: the answer may report a score at once
}

// Scores returns a copy, so the log is written without holding the lock.
void GameAccount::ShowLeaderboardUI() {
    for (const auto& [id, score] : Scores()) Log::Info("[GameAccount] leaderboard {}: {}", id, score);
}

void GameAccount::ShowAchievementsUI() {
    for (const auto& [id, progress] : Achievements())
        Log::Info("[GameAccount] achievement {}: {}%", id, progress);
}

std::map<std::string, double> GameAccount::Achievements() const {
    std::lock_guard guard(lock_);
    return achievements_;
}

std::map<std::string, int64_t> GameAccount::Scores() const {
    std::lock_guard guard(lock_);
    return scores_;
}

// The kept maps are emptied without a Store, so the next Activate brings the saved progress back,
// and the switches file applies again.
void GameAccount::Reset() {
    authenticated_ = activated_ = false;
    answer = Answer::Normal;
    std::lock_guard guard(lock_);
    achievements_.clear();
    scores_.clear();
}

// One "id value" line per entry: a plain form the account's own page can show.
void GameAccount::Load() {
    std::lock_guard guard(lock_);
    // Store writes nothing until this path is set. Reports made before the first Activate live in
    // memory only, and the clears below drop them.
    folder_ = Folder() + "/GameAccount";
    achievements_.clear();
    scores_.clear();
    // Splitting at the last space lets an id contain spaces: "first win 50" gives the id "first
    // win" and the value 50. A line without a space is skipped, and a value that does not parse
    // counts as 0.
    if (auto text = Files::ReadFile(folder_ + "/Achievements"))
        for (const std::string& line : Split(*text, "\n", true))
            if (const auto at = line.rfind(' '); at != std::string::npos)
                achievements_[line.substr(0, at)] = ParseDouble(line.substr(at + 1)).value_or(0);
    if (auto text = Files::ReadFile(folder_ + "/Leaderboards"))
        for (const std::string& line : Split(*text, "\n", true))
            if (const auto at = line.rfind(' '); at != std::string::npos)
                scores_[line.substr(0, at)] = ParseInt64(line.substr(at + 1)).value_or(0);
}

// Rewrites both files whole from the maps, in the same "id value" lines that Load reads, so a
// change to the format must be made in both places.
void GameAccount::Store() const {
    std::lock_guard guard(lock_);
    if (folder_.empty()) return;
    std::string achievements, scores;
    for (const auto& [id, v] : achievements_) achievements += id + " " + ToText(v) + "\n";
    for (const auto& [id, v] : scores_) scores += id + " " + std::to_string(v) + "\n";
    Files::CreateFolders(folder_);
    Files::WriteFileAtomic(folder_ + "/Achievements", achievements);
    Files::WriteFileAtomic(folder_ + "/Leaderboards", scores);
}

CloudSave& CloudSave::Get() {
    static CloudSave cloud;
    return cloud;
}

std::string CloudSave::PathOf(const std::string& name) const {
    return Folder() + "/Cloud/" + name;
}

void CloudSave::Open(const std::string& name, std::function<void(bool, std::shared_ptr<Handle>)> done) {
    // Checked before the answer and before `done`, so the exception comes whatever openAnswer says
    // and no callback follows.
    if (throwOnOpen) throw std::runtime_error("the saved-game client is not ready");
    if (openAnswer == Answer::Silent || !done) return;
    if (openAnswer == Answer::Refuse) return done(false, nullptr);
    done(true, std::make_shared<Handle>(Handle{name}));
}

void CloudSave::Read(const std::shared_ptr<Handle>& handle,
                     std::function<void(bool, std::vector<uint8_t>)> done) {
    if (readAnswer == Answer::Silent || !done) return;
    // A refused Open hands out a null handle; passing it on here ends in a refused read instead of
    // a null dereference.
    if (readAnswer == Answer::Refuse || !handle) return done(false, {});
    const std::string path = PathOf(handle->name);
    const auto text = Files::ReadFile(path);
    // Only a saved game that was never written reads as zero bytes: one that is there but cannot be
    // read is a refused read, so that nothing is written over it.
    if (!text && Files::Exists(path)) return done(false, {});
    done(true, text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>());
}

void CloudSave::Commit(const std::shared_ptr<Handle>& handle, int64_t playedSeconds,
                       const std::string& description, const std::vector<uint8_t>& bytes,
                       std::function<void(bool)> done) {
    if (commitAnswer == Answer::Silent) return;
    // A null handle makes the commit fail, and nothing is written.
    bool ok = commitAnswer == Answer::Normal && handle;
    if (ok) {
        Files::CreateFolders(Folder() + "/Cloud");
        // The view carries an explicit length, so zero bytes inside the saved game are written too
        // and do not end it early.
        ok = Files::WriteFileAtomic(
            PathOf(handle->name),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        lastPlayedSeconds = playedSeconds;
        lastDescription = description;
    }
    if (done) done(ok);
}

// Only the switches and the noted metadata go back to their defaults; saved games on disk stay.
void CloudSave::Reset() {
    openAnswer = readAnswer = commitAnswer = Answer::Normal;
    throwOnOpen = false;
    lastPlayedSeconds = 0;
    lastDescription.clear();
}

}  // namespace vantrel::phone
