/*
 * Builds the generic popups and the parts other popups can share. A builder adds the popup
 * component to the root, has the dimmed screen and card made, hands the text fields to the
 * component, wires the buttons to it and finally adds the slides. The slides find their targets by
 * node name: the empty path is the dimmed root, and "Card" is the child that moves.
 */
#include "content/PopupTemplates.h"

#include "content/GameArt.h"
#include "content/UIBuilder.h"
#include "platform/Application.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/BasePopup.h"
#include "ui/PopupGenericConfirm.h"
#include "ui/PopupGenericInfo.h"
#include "ui/UIButton.h"

namespace {

using engine::Vec2;

// Far enough below for the card to start off screen on any shape the canvas takes.
constexpr Vec2 kBelow{0, -1700};
constexpr Vec2 kCardSize{900, 760};
// Two buttons and three margins of 60 take up the card's width: 2 * 360 + 3 * 60 = 900.
constexpr Vec2 kButtonSize{360, 140};

} // namespace

void PopupTemplates::AddSlides(engine::Node& root) {
    const float dim = UIBuilder::kDim.a;
    constexpr float length = PopupTemplates::kSlideSeconds;
    auto& animator = root.AddComponent<engine::Animator>();
    // Unscaled time lets a popup slide in and out even while game time is slowed or stopped.
    animator.unscaledTime = true;
    // Mirrored eases, so a slide reversed half-way carries on from where the card is.
    animator.AddState("IN", engine::AnimationClip(length)
                                .AnchoredPosition("Card", kBelow, {0, 0}, engine::Ease::OutCubic)
                                .Alpha("", 0, dim));
    animator.AddState("OUT", engine::AnimationClip(length)
                                 .AnchoredPosition("Card", {0, 0}, kBelow, engine::Ease::InCubic)
                                 .Alpha("", dim, 0));
    AddStillSlides(animator, dim);
}

// With reduced motion the card stands in its place while the screen behind it dims and clears.
void PopupTemplates::AddStillSlides(engine::Animator& animator, float dim) {
    // The suffix comes from BasePopup, so the state names built here and the ones asked for there
    // cannot drift apart.
    const std::string still = tessel::BasePopup::STILL;
    engine::AnimationClip in(kSlideSeconds), out(kSlideSeconds);
    // A track that goes nowhere still sets the position: a card left at kBelow by a moving "OUT"
    // is put back in the centre instead of staying off screen.
    in.AnchoredPosition("Card", {0, 0}, {0, 0});
    out.AnchoredPosition("Card", {0, 0}, {0, 0});
    // With no dimming there is no alpha track at all, so the root's own alpha is left as it is.
    if (dim > 0) {
        in.Alpha("", 0, dim);
        out.Alpha("", dim, 0);
    }
    animator.AddState("IN" + still, std::move(in));
    animator.AddState("OUT" + still, std::move(out));
}

// The dimmed screen keeps the pointer off what lies beneath.
engine::Node& PopupTemplates::BuildCard(engine::Node& root, Vec2 size, engine::Text*& titleText,
                                        engine::Text*& bodyText) {
    UIBuilder::Dim(root);
    // The slides look this node up as "Card"; renaming it here means renaming it in every clip.
    auto& card = UIBuilder::Picture(root, "Card", {0.5f, 0.5f}, {0, 0}, size,
                                    root.app().sprites().Find(GameArt::kPanel), UIBuilder::kCardColour);
    titleText =
        &UIBuilder::Label(card.node(), "Title", {0.5f, 1}, {0, -60}, {820, 130}, "", 80, UIBuilder::kAccent);
    bodyText = &UIBuilder::Label(card.node(), "Content", {0.5f, 0.5f}, {0, 40}, {780, 300}, "", 50,
                                 UIBuilder::kTextColour, false);
    return card.node();
}

namespace {

void BuildConfirm(engine::Node& root) {
    auto& popup = root.AddComponent<tessel::PopupGenericConfirm>();
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::Node& card = PopupTemplates::BuildCard(root, kCardSize, title, body);
    popup.titleField = title;
    popup.contentField = body;
    // The handlers hold a Ref and test it before each call, so a click does nothing once the popup
    // is gone.
    const engine::Ref<tessel::PopupGenericConfirm> self(popup);
    auto& no = UIBuilder::Button(card, "No", {0, 0}, {60, 60}, kButtonSize, "");
    no.onClick.AddListener([self] {
        if (self) self->onConfirmNo();
    });
    // The button is made with an empty caption, and the popup gets the text object to fill in.
    popup.noButtonField = &UIBuilder::CaptionOf(no);
    auto& yes = UIBuilder::Button(card, "Yes", {1, 0}, {-60, 60}, kButtonSize, "");
    yes.onClick.AddListener([self] {
        if (self) self->onConfirmYes();
    });
    popup.yesButtonField = &UIBuilder::CaptionOf(yes);
    PopupTemplates::AddSlides(root);
}

void BuildInfo(engine::Node& root) {
    auto& popup = root.AddComponent<tessel::PopupGenericInfo>();
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::Node& card = PopupTemplates::BuildCard(root, kCardSize, title, body);
    popup.titleField = title;
    popup.contentField = body;
    const engine::Ref<tessel::PopupGenericInfo> self(popup);
    auto& ok = UIBuilder::Button(card, "Ok", {0.5f, 0}, {0, 60}, kButtonSize, "");
    ok.onClick.AddListener([self] {
        if (self) self->dismiss();
    });
    popup.okButtonField = &UIBuilder::CaptionOf(ok);
    PopupTemplates::AddSlides(root);
}

} // namespace

void PopupTemplates::Register(engine::Application& app) {
    app.templates().Register({kConfirm, BuildConfirm});
    app.templates().Register({kInfo, BuildInfo});
}

std::vector<tessel::PopupTemplate> PopupTemplates::All() {
    // Each entry ties a popup class to its builder, which must add that same class to the root.
    // The name and builder pairs repeat those in Register, so a new popup belongs in both.
    return {tessel::PopupTemplate::Of<tessel::PopupGenericConfirm>({kConfirm, BuildConfirm}),
            tessel::PopupTemplate::Of<tessel::PopupGenericInfo>({kInfo, BuildInfo})};
}
