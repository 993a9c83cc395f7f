#pragma once
// The phone's game services as the game uses them: a game account with achievements and leaderboards,
// and a cloud saved game. The desktop form signs in as a local player and keeps everything in its own
// files in the data folder. Tests can make each refuse or stay silent, by its switches or, for a whole run,
// by the "GameAccount/Switches" file that activation reads.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel::phone {

/// How a stand-in answers: as a working service, by refusing, or not at all.
enum class Answer { Normal, Refuse, Silent };

/// The signed-in game account.
class GameAccount {
public:
    /// The files live below this folder; set before first use.
    static void SetFolder(std::string folder);
    static GameAccount& Get();

    void Activate();
    bool Activated() const { return activated_; }
    bool IsAuthenticated() const;
    /// Answered once with the result, unless the service is silent.
    void Authenticate(std::function<void(bool)> done);
    std::string DisplayName() const { return displayName_; }
    std::string ImageUrl() const { return imageUrl_; }
    void ReportProgress(const std::string& id, double progress, std::function<void(bool)> done);
    void ReportScore(const std::string& id, int64_t score, std::function<void(bool)> done);
    /// Player-centred, one row, public, all time: whether the player has a score, and its value.
    void LoadOwnScore(const std::string& id, std::function<void(bool valid, int64_t score)> done);
    void ShowLeaderboardUI();
    void ShowAchievementsUI();

    /// What the screens would show.
    std::map<std::string, double> Achievements() const;
    std::map<std::string, int64_t> Scores() const;

    Answer answer = Answer::Normal;
    std::string displayName_ = "Local Player";
    std::string imageUrl_ = "https://local.invalid/avatar.png";
    /// Forgets the sign-in and the switches; the files stay.
    void Reset();

private:
    void Load();
    void Store() const;
    bool activated_ = false;
    bool authenticated_ = false;
    mutable std::mutex lock_;
    std::map<std::string, double> achievements_;
    std::map<std::string, int64_t> scores_;
    std::string folder_;
};

/// The cloud saved game, stored apart from the guest's local save.
class CloudSave {
public:
    static CloudSave& Get();
    struct Handle {
        std::string name;
    };
    /// Succeeds with zero bytes for a saved game never written; with `throwOnOpen` it raises at once.
    void Open(const std::string& name, std::function<void(bool ok, std::shared_ptr<Handle>)> done);
    void Read(const std::shared_ptr<Handle>& handle, std::function<void(bool ok, std::vector<uint8_t>)> done);
    void Commit(const std::shared_ptr<Handle>& handle, int64_t playedSeconds, const std::string& description,
                const std::vector<uint8_t>& bytes, std::function<void(bool ok)> done);
    std::string PathOf(const std::string& name) const;

    Answer openAnswer = Answer::Normal;
    Answer readAnswer = Answer::Normal;
    Answer commitAnswer = Answer::Normal;
    bool throwOnOpen = false;
    /// The last commit's metadata.
    int64_t lastPlayedSeconds = 0;
    std::string lastDescription;
    void Reset();
};

}  // namespace vantrel::phone
