/*
 * Runs three endless effect loops and a popup loop side by side. Start launches each effect loop
 * as its own task, which clones its template, colours the clone and sleeps until the next round.
 * The popup loop has no task: AskQuestion and Answered call each other through the popup
 * callbacks, so it moves only when the player presses a button.
 */
#include "content/ShowcaseDirector.h"

#include "feedback/ConfettiParticlesColorCustomizer.h"
#include "feedback/ExplosionEffect.h"
#include "platform/Application.h"
#include "platform/render/ParticleSystem.h"
#include "ui/PopupGenericConfirm.h"
#include "ui/PopupGenericInfo.h"
#include "ui/Popups.h"

#include <string>

void ShowcaseDirector::Start() {
    StartTask(Showers());
    StartTask(Pops());
    StartTask(Booms());
    AskQuestion();
}

engine::FrameTask ShowcaseDirector::Pops() {
    // A null template ends the loop before its first round, so an unset effect is simply left out.
    // The counter picks the colour: with 3 colours, rounds 0, 1, 2, 3 use entries 0, 1, 2, 0. The
    // empty test keeps the modulo from dividing by zero.
    for (size_t i = 0; popConfetti; ++i) {
        engine::Node& pop = app().sceneGraph().Instantiate(*popConfetti, popAt, nullptr);
        auto* customizer = pop.GetComponentInChildren<ConfettiParticlesColorCustomizer>(true);
        if (customizer && !colours.empty()) customizer->SetColor(colours[i % colours.size()]);
        co_await engine::WaitForSeconds{POP_EVERY};
    }
}

engine::FrameTask ShowcaseDirector::Booms() {
    for (int i = 0; finalBoom; ++i) {
        engine::Node& boom = app().sceneGraph().Instantiate(*finalBoom, boomAt, nullptr);
        // The palette here is the effect's own, not `colours`. An empty one is counted as size 1
        // to avoid a modulo by zero; the index is then 0, which SetColour ignores as out of range.
        if (auto* effect = boom.GetComponent<ExplosionEffect>())
            effect->SetColour(i % static_cast<int>(std::max<size_t>(effect->colors.size(), 1)));
        co_await engine::WaitForSeconds{BOOM_EVERY};
    }
}

engine::FrameTask ShowcaseDirector::Showers() {
    for (size_t i = 0; confettiShower; ++i) {
        engine::Node& shower = app().sceneGraph().Instantiate(*confettiShower, showerAt, nullptr);
        auto* particles = shower.GetComponentInChildren<engine::ParticleSystem>(true);
        if (particles && !colours.empty()) particles->main.startColor = colours[i % colours.size()];
        co_await engine::WaitForSeconds{SHOWER_EVERY};
    }
}

void ShowcaseDirector::AskQuestion() {
    auto* confirm = tessel::Popups::Get<tessel::PopupGenericConfirm>(app());
    if (!confirm) return;
    // The popup may outlive this component, so the callbacks hold a Ref and test it before calling
    // back.
    const engine::Ref<ShowcaseDirector> self(this);
    confirm->show(
        "READY?", "Drag across touching pieces of one colour, then let go.", "PLAY", "LATER",
        [self] {
            if (self) self->Answered(true);
        },
        [self] {
            if (self) self->Answered(false);
        });
}

void ShowcaseDirector::Answered(bool yes) {
    auto* info = tessel::Popups::Get<tessel::PopupGenericInfo>(app());
    if (!info) return;
    const engine::Ref<ShowcaseDirector> self(this);
    info->show(
        yes ? "LET'S GO!" : "MAYBE LATER", yes ? "You chose to play." : "The board will wait for you.", "OK",
        [self] {
            if (self) self->AskQuestion();
        },
        false);
}
