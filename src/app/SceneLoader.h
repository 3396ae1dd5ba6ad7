#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The loading scene's driver: hands its status text and bar to the loader and steps it each frame.
class SceneLoader : public engine::Component {
public:
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Image> progress;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
};
