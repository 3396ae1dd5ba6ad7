/*
 * Declares the component that owns the framework's managers, while the static façades only borrow
 * them. Awake picks the single surviving instance and fills the pointers, and OnDestroy detaches
 * them before they are freed.
 */
#pragma once

#include "app/AdsManager.h"
#include "app/AnalyticsManager.h"
#include "app/LoggerManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

namespace engine {
class SceneGraph;
}

namespace Tessel {

// Creates the framework's services once per run and keeps them for the whole run.
class TesselMain : public engine::Component {
public:
    explicit TesselMain(engine::SceneGraph& graph) : _graph(graph) {}

    static TesselMain* instance() { return _instance.get(); }

protected:
    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

private:
    void AwakeOnce();
    void InitLogger();
    void InitAnalytics();
    void InitAds();

    static inline engine::Ref<TesselMain> _instance;
    engine::SceneGraph& _graph;
    // Members are destroyed in reverse order, so the logger goes after the analytics and ads
    // managers.
    std::unique_ptr<LoggerManager> _loggerManager;
    std::unique_ptr<Analytics::AnalyticsManager> _analyticsManager;
    std::unique_ptr<AdsManager> _adsManager;
};

} // namespace Tessel
