/*
 * Builds the logger, analytics and ads managers in the first instance to wake, keeps its node
 * across scene changes and publishes each manager through its static façade. OnDestroy withdraws
 * those pointers again.
 */
#include "app/TesselMain.h"

#include "app/TesselAds.h"
#include "app/TesselAnalytics.h"
#include "app/TesselLogger.h"
#include "platform/SceneGraph.h"

namespace Tessel {

void TesselMain::Awake() {
    // A later copy leaves before creating any manager, so the façades keep pointing at those of
    // the first.
    if (_instance) {
        node().Destroy();
        return;
    }
    _instance = engine::Ref<TesselMain>(this);
    _graph.DontDestroyOnLoad(node());
    AwakeOnce();
}

void TesselMain::AwakeOnce() {
    InitLogger();
    InitAnalytics();
    InitAds();
}

void TesselMain::InitLogger() {
    _loggerManager = std::make_unique<LoggerManager>();
    _loggerManager->Initialise();
    TesselLogger::InitialiseLogger(_loggerManager.get());
}

void TesselMain::InitAnalytics() {
    _analyticsManager = std::make_unique<Analytics::AnalyticsManager>();
    _analyticsManager->Initialise();
    TesselAnalytics::InitialiseAnalytics(_analyticsManager.get());
}

void TesselMain::InitAds() {
    _adsManager = std::make_unique<AdsManager>();
    _adsManager->Initialise();
    TesselAds::InitialiseAds(_adsManager.get());
}

void TesselMain::OnDestroy() {
    // The façades hold raw pointers, so they are cleared before the unique_ptr members free the
    // managers. A duplicate passes null here, which leaves registered managers in place.
    TesselLogger::Forget(_loggerManager.get());
    TesselAnalytics::Forget(_analyticsManager.get());
    TesselAds::Forget(_adsManager.get());
}

void TesselMain::OnApplicationPause(bool pauseStatus) {
    _adsManager->DoOnApplicationPause(pauseStatus);
    _analyticsManager->DoOnApplicationPause(pauseStatus);
    _loggerManager->DoOnApplicationPause(pauseStatus);
}

} // namespace Tessel
