#pragma once
// The iPhone's game services as the iPhone account provider uses them: the authentication handler,
// the two saved-game events and the player's photo. This desktop has no such services, so nothing
// answers by itself; tests raise the answers they need.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel::phone {

/// Why a request of the iPhone's services failed.
struct GameCenterError {
    int code = 0;
    std::string message;
    std::string fullMessage;
};

/// One answer: success, or an error.
struct GameCenterResult {
    bool success = false;
    GameCenterError error;
};

/// A photo answer; the photo is named by its resource path.
struct PhotoResult : GameCenterResult {
    std::string photo;
    int width = 0;
    int height = 0;
    /// The photo's text form, as the log shows it.
    std::string Text() const;
};

/// What a saved-game event tells about one saved game.
struct SavedGameInfo {
    std::string deviceName;
    std::string name;
    std::string modificationDate;
};

enum class PhotoSize { Small, Normal };

/// The desktop stand-in for the iPhone's game services: it keeps the handlers it is given.
class GameCenter {
public:
    static GameCenter& Get();

    void SetAuthenticationHandler(std::function<void(const GameCenterResult&)> handler);
    void AddDidModifySavedGame(std::function<void(const SavedGameInfo&)> listener);
    void AddHasConflictingSavedGames(std::function<void(const std::vector<SavedGameInfo>&)> listener);
    /// Answered once with `photoAnswer`; on this desktop no photo exists unless a test sets one.
    void LoadPhoto(PhotoSize size, std::function<void(const PhotoResult&)> done);

    /// Raise what the platform would send; each returns whether anyone listened.
    bool Authenticate(const GameCenterResult& result);
    bool RaiseDidModifySavedGame(const SavedGameInfo& game);
    bool RaiseHasConflictingSavedGames(const std::vector<SavedGameInfo>& games);

    PhotoResult photoAnswer{{false, {-1, "Not available on this device", "Not available on this device"}}};
    std::vector<PhotoSize> PhotoRequests() const;
    void Reset();

private:
    mutable std::mutex lock_;
    std::function<void(const GameCenterResult&)> authHandler_;
    std::vector<std::function<void(const SavedGameInfo&)>> modified_;
    std::vector<std::function<void(const std::vector<SavedGameInfo>&)>> conflicts_;
    std::vector<PhotoSize> photoRequests_;
};

}  // namespace vantrel::phone
