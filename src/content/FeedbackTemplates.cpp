/*
 * Builds two templates, a glowing head that leaves sparks behind it and a large centred word, and
 * registers both by name. The builders neither move the trail nor set the word's text, so that is
 * left to the code that uses them.
 */
#include "content/FeedbackTemplates.h"

#include "content/GameArt.h"
#include "feedback/TextFeedbackTemplate.h"
#include "platform/Application.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

void BuildTrail(engine::Node& root) {
    auto& head = root.AddComponent<engine::SpriteRenderer>();
    head.sprite = root.app().sprites().Find(GameArt::kTrail);
    head.size = {44, 44};
    head.sortingOrder = 30;
    auto& sparks = root.CreateChild("Sparks").AddComponent<engine::ParticleSystem>();
    sparks.main.loop = true;
    sparks.main.duration = 1;
    sparks.main.startLifetime = {0.25f, 0.4f};
    sparks.main.startSpeed = {10, 40};
    sparks.main.startSize = {10, 18};
    // World space leaves each spark where it was emitted while the head moves on, which draws the
    // tail; in local space the sparks would travel with the head.
    sparks.main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // With lives of up to 0.4 s, at most about 28 sparks are alive at once.
    sparks.emission.rateOverTime = 70;
    sparks.sizeOverLifetime.enabled = true;
    sparks.renderer.sprite = root.app().sprites().Find(GameArt::kGlow);
    sparks.renderer.blend = engine::BlendMode::Additive;
    sparks.sortingOrder = 29;
}

void BuildFloatingWord(engine::Node& root) {
    root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {1000, 200});
    root.AddComponent<TextFeedbackTemplate>();
    engine::Node& label = root.CreateChild("Label");
    // The label fills the root's 1000 by 200 box, so the text area follows the root's size.
    label.AddComponent<engine::RectTransform>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 120;
    text.bold = true;
    // A dark rim and shadow keep the word readable over the bright pieces and the effects.
    text.outlineColor = {0.1f, 0.06f, 0.2f, 0.85f};
    text.outlineWidth = 6;
    // Activated by the feedback manager once the word and its colour are in place.
    root.SetActive(false);
}

} // namespace

void FeedbackTemplates::Register(engine::Application& app) {
    app.templates().Register({kTrail, BuildTrail});
    app.templates().Register({kTextFeedback, BuildFloatingWord});
}
