#pragma once
// The advertising service as the game uses it. On the desktop an advert is a short placeholder that
// the interface draws; every listener hears of it. Tests can make loading fail.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel::phone {

/// Advert kinds, as the service codes them; `Both` is used to initialise and to ask.
enum AdKind : int32_t { Interstitial = 3, RewardedVideo = 128, Both = 131 };

/// What an advert did.
enum class AdEvent { Loaded, FailedToLoad, Shown, ShowFailed, Clicked, Finished, Closed, Expired };

/// The advertising service.
class Ads {
public:
    static Ads& Get();
    bool IsInitialized(int32_t kinds) const;
    /// Harmless when repeated; the key is kept only to show it was given.
    void Initialize(const std::string& appKey, int32_t kinds);
    /// Loads an advert of the kind; harmless before initialising.
    void Cache(int32_t kind);
    bool CanShow(int32_t kind) const;
    void Show(int32_t kind);
    /// The advert on screen, 0 when none.
    int32_t Showing() const;
    /// The placeholder has ended: closed after being watched to the end.
    void Finish();

    using Listener = std::function<void(int32_t kind, AdEvent event)>;
    void AddListener(Listener listener);

    bool failLoading = false;
    int initializeCalls = 0;
    std::string key;
    void Reset();

private:
    void Raise(int32_t kind, AdEvent event);
    mutable std::mutex lock_;
    int32_t initialized_ = 0;
    bool interstitialReady_ = false, rewardedReady_ = false;
    int32_t showing_ = 0;
    std::vector<Listener> listeners_;
};

}  // namespace vantrel::phone
