/*
 * Holds the registered callbacks and a preset photo answer, and passes on the events that a caller
 * raises. Registration and the request history share one mutex, which is released before a
 * callback runs. A raise therefore works on a copy of the registered callbacks, and its return
 * value tells whether there was one to call.
 */
#include "platform/phone/GameCenter.h"

namespace vantrel::phone {

std::string PhotoResult::Text() const {
    return photo + " (" + std::to_string(width) + "x" + std::to_string(height) + ")";
}

GameCenter& GameCenter::Get() {
    static GameCenter services;
    return services;
}

void GameCenter::SetAuthenticationHandler(std::function<void(const GameCenterResult&)> handler) {
    std::lock_guard guard(lock_);
    authHandler_ = std::move(handler);
}

void GameCenter::AddDidModifySavedGame(std::function<void(const SavedGameInfo&)> listener) {
    std::lock_guard guard(lock_);
    modified_.push_back(std::move(listener));
}

void GameCenter::AddHasConflictingSavedGames(
    std::function<void(const std::vector<SavedGameInfo>&)> listener) {
    std::lock_guard guard(lock_);
    conflicts_.push_back(std::move(listener));
}

void GameCenter::LoadPhoto(PhotoSize size, std::function<void(const PhotoResult&)> done) {
    PhotoResult answer;
    {
        // The request is recorded even when `done` is empty, and the answer is copied here so that
        // `done` can run after the lock is released and ask for another photo.
        std::lock_guard guard(lock_);
        photoRequests_.push_back(size);
        answer = photoAnswer;
    }
    if (done) done(answer);
}

// Handlers are called outside the lock, so that they may call back into the services.
bool GameCenter::Authenticate(const GameCenterResult& result) {
    std::function<void(const GameCenterResult&)> handler;
    {
        std::lock_guard guard(lock_);
        // The copy keeps the running handler alive if it replaces itself or calls Reset.
        handler = authHandler_;
    }
    if (!handler) return false;
    handler(result);
    return true;
}

bool GameCenter::RaiseDidModifySavedGame(const SavedGameInfo& game) {
    std::vector<std::function<void(const SavedGameInfo&)>> listeners;
    {
        std::lock_guard guard(lock_);
        // A listener added during the raise changes modified_, not this copy, so the loop's
        // iterators stay valid and the newcomer first hears the next event.
        listeners = modified_;
    }
    for (auto& listener : listeners) listener(game);
    return !listeners.empty();
}

bool GameCenter::RaiseHasConflictingSavedGames(const std::vector<SavedGameInfo>& games) {
    std::vector<std::function<void(const std::vector<SavedGameInfo>&)>> listeners;
    {
        std::lock_guard guard(lock_);
        listeners = conflicts_;
    }
    for (auto& listener : listeners) listener(games);
    return !listeners.empty();
}

std::vector<PhotoSize> GameCenter::PhotoRequests() const {
    std::lock_guard guard(lock_);
    return photoRequests_;
}

// Drops the callbacks along with the history, so whoever listened must register again.
void GameCenter::Reset() {
    std::lock_guard guard(lock_);
    authHandler_ = nullptr;
    modified_.clear();
    conflicts_.clear();
    photoRequests_.clear();
    photoAnswer = PhotoResult{{false, {-1, "Not available on this device", "Not available on this device"}}};
}

}  // namespace vantrel::phone
