#pragma once

#include <functional>

namespace Tessel {

// No advertising in this game: every operation does nothing and never calls back.
class AdsManager {
public:
    void Initialise() {}
    void DoOnApplicationPause(bool /*pauseStatus*/) {}
    void ShowInterstitial(const std::function<void()>& /*finishCallback*/) {}
    void ShowRewardedVideo(const std::function<void()>& /*finishCallback*/) {}
};

} // namespace Tessel
