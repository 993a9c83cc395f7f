/*
 * Imitates an advert service by keeping flags for what is initialised, loaded and on screen. Cache
 * makes a kind ready, Show uses that up, and Finish ends it; each reports to the listeners through
 * Raise. One mutex guards the flags and is released before Raise, which locks it again.
 */
#include "platform/phone/Ads.h"

#include <exception>
#include <utility>

#include "base/Log.h"

namespace vantrel::phone {

Ads& Ads::Get() {
    static Ads ads;
    return ads;
}

bool Ads::IsInitialized(int32_t kinds) const {
    std::lock_guard guard(lock_);
    // All requested bits must be set: after initialising only Interstitial (3), asking for Both
    // (131) gives 3 and so false.
    return (initialized_ & kinds) == kinds && kinds != 0;
}

void Ads::Initialize(const std::string& appKey, int32_t kinds) {
    std::lock_guard guard(lock_);
    ++initializeCalls;
    key = appKey;
    initialized_ |= kinds;
}

void Ads::Cache(int32_t kind) {
    bool loaded = false;
    {
        std::lock_guard guard(lock_);
        // Before initialising, the call ends without any event.
        if ((initialized_ & kind) != kind) return;
        if (failLoading) {
            loaded = false;
        } else {
            if (kind == Interstitial) interstitialReady_ = true;
            if (kind == RewardedVideo) rewardedReady_ = true;
            loaded = true;
        }
    }
    Raise(kind, loaded ? AdEvent::Loaded : AdEvent::FailedToLoad);
}

bool Ads::CanShow(int32_t kind) const {
    std::lock_guard guard(lock_);
    if (showing_ != 0) return false;
    return kind == Interstitial ? interstitialReady_ : kind == RewardedVideo ? rewardedReady_ : false;
}

void Ads::Show(int32_t kind) {
    bool shown = false;
    {
        std::lock_guard guard(lock_);
        bool& ready = kind == Interstitial ? interstitialReady_ : rewardedReady_;
        if ((kind == Interstitial || kind == RewardedVideo) && ready && showing_ == 0) {
            // A loaded advert serves one showing; Cache must run again before the next.
            ready = false;
            showing_ = kind;
            shown = true;
        }
    }
    Raise(kind, shown ? AdEvent::Shown : AdEvent::ShowFailed);
}

void Ads::Finish() {
    int32_t kind = 0;
    {
        std::lock_guard guard(lock_);
        // Clearing the value while reading it makes a second Finish return without events.
        kind = std::exchange(showing_, 0);
    }
    if (kind == 0) return;
    Raise(kind, AdEvent::Finished);
    Raise(kind, AdEvent::Closed);
}

int32_t Ads::Showing() const {
    std::lock_guard guard(lock_);
    return showing_;
}

void Ads::AddListener(Listener listener) {
    std::lock_guard guard(lock_);
    listeners_.push_back(std::move(listener));
}

void Ads::Raise(int32_t kind, AdEvent event) {
    std::vector<Listener> snapshot;
    {
        std::lock_guard guard(lock_);
        // Listeners run on a copy without the lock, so they may call back into this class. One
        // added meanwhile hears only later events.
        snapshot = listeners_;
    }
    for (const Listener& listener : snapshot) {
        try {
            listener(kind, event);
        } catch (const std::exception& e) {
            Log::Error("Advert listener failed: {}", e.what());
        }
    }
}

void Ads::Reset() {
    std::lock_guard guard(lock_);
    initialized_ = 0;
    interstitialReady_ = rewardedReady_ = false;
    showing_ = 0;
    listeners_.clear();
    failLoading = false;
    initializeCalls = 0;
    key.clear();
}

}  // namespace vantrel::phone
