/*
 * Picks a word for a feedback size, puts it on the feedback canvas and makes the older words
 * retreat, and separately passes camera shakes on by size. PlayFeedback limits the rate and
 * chooses the entry, then GenerateTextFeedback clones and fills the template; calling the latter
 * directly skips the rate limit. The component also lines up a second camera with the main one,
 * its pose on enable and its size on start.
 */
#include "feedback/FeedbackManager.h"

#include "feedback/CameraShake.h"
#include "feedback/TextFeedbackTemplate.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace {

// Message lengths are counted the way the words were authored: in UTF-16 code units.
size_t Utf16Length(const std::string& utf8) {
    // The lead byte tells the length of the sequence. Four-byte characters need a surrogate pair
    // and count as 2, the others as 1, so "é" is 1 and an emoji such as a single smiley is 2. A
    // stray byte counts as 1 and moves on by one, so the loop always ends.
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t bytes = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

} // namespace

void FeedbackManager::PlayFeedback(FeedbackType type) {
    const auto t = static_cast<float>(app().clock().time());
    // Words asked for within half a second of the last one are dropped, not queued.
    if (t - _lastFeebackTime < 0.5f) return;
    std::vector<const TextFeedback*> matching;
    for (const auto& entry : textFeedbacks)
        if (entry.FeedbackType == type) matching.push_back(&entry);
    if (matching.empty()) return; // outside the word list's limits; drawing from nothing would read past it
    const int k = engine::Random::Range(0, static_cast<int>(matching.size()));
    GenerateTextFeedback(matching[k]->Text, matching[k]->Color);
    // Set only after a matching word was found, so a size without words does not hold back the
    // next request.
    _lastFeebackTime = t;
}

void FeedbackManager::GenerateTextFeedback(const std::string& feedbackMessage, engine::Color textColor) {
    if (!TextFeedbackTemplate || !TextFeedbackCanvas) return;
    // Gathered before the clone joins the canvas, or the new word would be told to give way to
    // itself. Nodes already marked as destroyed are passed over.
    std::vector<::TextFeedbackTemplate*> earlier;
    for (const auto& child : TextFeedbackCanvas->children())
        if (auto* word = child->GetComponent<::TextFeedbackTemplate>(); word && !child->IsDestroyed())
            earlier.push_back(word);
    engine::Node& clone = app().sceneGraph().Instantiate(*TextFeedbackTemplate, TextFeedbackCanvas.get());
    // Drawn last, over every word before it.
    clone.SetAsLastSibling();
    if (auto* text = clone.GetComponentInChildren<engine::Text>(true)) {
        text->color = textColor;
        text->text = feedbackMessage;
    }
    if (auto* motion = clone.GetComponent<::TextFeedbackTemplate>()) {
        // Long messages wait five times as long before they show: 10 units keep the authored
        // delay, 11 do not. The change is made on the clone's own motion.
        if (Utf16Length(feedbackMessage) > 10) motion->moveAnimation.delay *= 5;
    }
    // Colour and delay must be in place by now, because the word's OnEnable copies both into its
    // animation and does not read them again.
    clone.SetActive(true);
    if (auto* leader = clone.GetComponent<::TextFeedbackTemplate>())
        for (auto* word : earlier) word->GiveWay(*leader);
}

void FeedbackManager::ShakeCamera(FeedbackType cameraShakeType) {
    if (!cameraShake) return;
    switch (cameraShakeType) {
    case FeedbackType::Small:
        cameraShake->Play(SmallCameraShakeFeedback);
        break;
    case FeedbackType::Medium:
        cameraShake->Play(MediumCameraShakeFeedback);
        break;
    case FeedbackType::Big:
        cameraShake->Play(BigCameraShakeFeedback);
        break;
    }
}

// The pose is copied once per enable and not followed, so later moves of the main camera do not
// reach the feedback camera until the next enable.
void FeedbackManager::OnEnable() {
    engine::Camera* main = engine::Camera::main(app());
    if (!main || !FeedbackCameraObject) return;
    FeedbackCameraObject->SetPosition(main->node().position());
    FeedbackCameraObject->SetRotation(main->node().rotation());
}

void FeedbackManager::Start() {
    engine::Camera* main = engine::Camera::main(app());
    if (main && FeedbackCamera) FeedbackCamera->orthographicSize = main->orthographicSize;
}
