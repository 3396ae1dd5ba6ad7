#pragma once

#include "app/AdsManager.h"

#include <functional>

namespace Tessel {

class TesselAds {
public:
    static void InitialiseAds(AdsManager* adsManager) {
        if (adsManager) _adsManager = adsManager;
    }
    static void ShowInterstitial(const std::function<void()>& finishCallback) {
        if (_adsManager) _adsManager->ShowInterstitial(finishCallback);
    }
    static void ShowRewardedVideo(const std::function<void()>& finishCallback) {
        if (_adsManager) _adsManager->ShowRewardedVideo(finishCallback);
    }

    // Only the owner of the manager calls this, as it dies at the end of the process (or of a test).
    static void Forget(AdsManager* manager) {
        if (_adsManager == manager) _adsManager = nullptr;
    }

private:
    static inline AdsManager* _adsManager = nullptr;
};

} // namespace Tessel
