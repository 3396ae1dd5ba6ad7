#pragma once

#include "app/Singleton.h"
#include "feedback/CameraShakeFeedback.h"
#include "feedback/FeedbackType.h"
#include "feedback/TextFeedback.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Node;
struct Template;
} // namespace engine

class CameraShake;

// Floating words over the board, and the camera-shake entry point.
class FeedbackManager : public tessel::Singleton<FeedbackManager> {
public:
    const engine::Template* TextFeedbackTemplate = nullptr;
    engine::Ref<engine::Node> TextFeedbackCanvas;
    engine::Ref<engine::Node> FeedbackCameraObject;
    engine::Ref<engine::Camera> FeedbackCamera;
    // The shake player on the main camera, and the shake of each feedback size.
    engine::Ref<CameraShake> cameraShake;
    CameraShakeFeedback SmallCameraShakeFeedback{3, 0.2f};
    CameraShakeFeedback MediumCameraShakeFeedback{6, 0.3f};
    CameraShakeFeedback BigCameraShakeFeedback{10, 0.4f};
    std::vector<TextFeedback> textFeedbacks;

    void PlayFeedback(FeedbackType type);
    // The newest word leads: every word still showing gives way to it.
    void GenerateTextFeedback(const std::string& feedbackMessage, engine::Color textColor);
    // Returns at once; the shake moves the picture only, so the board stays where the finger is.
    void ShakeCamera(FeedbackType cameraShakeType);

protected:
    void OnEnable() override;
    void Start() override;

private:
    float _lastFeebackTime = 0;
};
