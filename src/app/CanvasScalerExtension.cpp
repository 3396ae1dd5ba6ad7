#include "app/CanvasScalerExtension.h"

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ScreenSize.h"

void CanvasScalerExtension::Awake() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::Vec2 screen = engine::ScreenSizeOf(app());
    const float ratio = screen.x / screen.y;
    // Compared in double on purpose: 1080 x 1800 gives 0.6000000238f, which is above 0.6.
    scaler->matchWidthOrHeight = static_cast<double>(ratio) > 0.6 ? 1.0f : 0.5f;
}
