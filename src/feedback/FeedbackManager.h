#pragma once

#include "app/Singleton.h"
#include "feedback/FeedbackType.h"
#include "feedback/TextFeedback.h"
#include "platform/Math.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Node;
struct Template;
} // namespace engine

// Floating words over the board, and the camera-shake entry point.
class FeedbackManager : public tessel::Singleton<FeedbackManager> {
public:
    const engine::Template* TextFeedbackTemplate = nullptr;
    engine::Node* TextFeedbackCanvas = nullptr;
    engine::Node* FeedbackCameraObject = nullptr;
    engine::Camera* FeedbackCamera = nullptr;
    std::vector<TextFeedback> textFeedbacks;

    void PlayFeedback(FeedbackType type);
    void GenerateTextFeedback(const std::string& feedbackMessage, engine::Color textColor);
    // Shaking is deliberately not played: the board stays still under the player's finger.
    void ShakeCamera(FeedbackType /*cameraShakeType*/) {}

protected:
    void OnEnable() override;
    void Start() override;

private:
    float _lastFeebackTime = 0;
};
