#pragma once

#include "feedback/CameraShakeFeedback.h"
#include "platform/Component.h"

namespace engine {
class Camera;
}

// Plays camera shakes on the camera of its node. It moves only the picture the camera draws
// (`Camera::drawOffset`), never the camera itself, so the pointer picks and the screen positions the
// game works out stay where the pieces are. A shake eases out to nothing and then leaves the picture
// exactly at rest. The reduced-motion switch stops every shake, also one under way.
class CameraShake : public engine::Component {
public:
    // Starts `shake`, unless the one under way still swings wider.
    void Play(const CameraShakeFeedback& shake);
    bool shaking() const { return _shaking; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // How far the shake under way still swings at `t` seconds since it began.
    float ReachAt(double t) const;
    void Rest();

    CameraShakeFeedback _shake;
    double _startedAt = 0;
    bool _shaking = false;
};
