/*
 * Builds the node trees for the title, level map, settings and pause screens. Each builder adds
 * its popup component to the root, lays out labels, pictures and buttons under a node, and hands
 * the popup pointers to the parts it needs later. Buttons reach the game either through the
 * GameShell instance or through a reference to the popup, both checked at the moment of the click.
 * The home builder also reads the assets, for the colours of the title's pieces. The same four
 * builders are offered in two ways: registered as plain templates with the application, or
 * returned as popup templates tied to their popup class.
 */
#include "content/ScreenTemplates.h"

#include "content/GameArt.h"
#include "content/GameAssets.h"
#include "content/PopupTemplates.h"
#include "content/Sceneries.h"
#include "content/ShooterSceneBuilder.h"
#include "content/UIBuilder.h"
#include "platform/Application.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/PieceKinds.h"
#include "shell/GameShell.h"
#include "shell/HomePopup.h"
#include "shell/LevelMapPopup.h"
#include "shell/PausePopup.h"
#include "shell/SettingsPopup.h"
#include "shell/TitlePieces.h"
#include "ui/ScreenTexts.h"
#include "ui/UIButton.h"

#include <algorithm>
#include <string>

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kWideButton{620, 130};
constexpr engine::Color kQuiet{0.75f, 0.78f, 1, 1};
// The title's tray: its top under the wordmark, from the screen's top; its floor over the level line,
// from the middle.
constexpr float kTrayTop = 380;
constexpr float kTrayBottom = 130;

// Cards stay within 900 units across, which every window shape leaves room for.
engine::Node& Card(engine::Node& root, Vec2 size, const std::string& title) {
    // BuildCard hands back the card's title and body through these two pointers. The body is
    // switched off because the screens that use this card place their own controls where its text
    // would be.
    engine::Text* titleText = nullptr;
    engine::Text* body = nullptr;
    engine::Node& card = PopupTemplates::BuildCard(root, size, titleText, body);
    titleText->text = title;
    body->node().SetActive(false);
    return card;
}

// For actions that belong to the shell rather than to the popup. The shell is looked up on each
// click instead of being captured, so a click while there is no instance does nothing. Only member
// functions without arguments fit.
tessel::UIButton& ShellButton(engine::Node& card, const std::string& name, Vec2 position, Vec2 size,
                              const std::string& caption, void (GameShell::*action)()) {
    auto& button = UIBuilder::Button(card, name, {0.5f, 0.5f}, position, size, caption);
    button.onClick.AddListener([action] {
        if (auto* shell = GameShell::Instance()) (shell->*action)();
    });
    return button;
}

// For actions on the popup itself. The click handler holds an engine::Ref and tests it first, so
// it does nothing once the popup is gone. T is deduced from both the popup and the action, and the
// two must agree: for a method inherited from ShellPopup, such as Close, callers have to write
// PopupButton<ShellPopup> or the call does not compile.
template <class T>
tessel::UIButton& PopupButton(engine::Node& card, T& popup, const std::string& name, Vec2 position, Vec2 size,
                              const std::string& caption, void (T::*action)()) {
    auto& button = UIBuilder::Button(card, name, {0.5f, 0.5f}, position, size, caption);
    const engine::Ref<T> self(popup);
    button.onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
    return button;
}

// Far enough below for the title to start off screen on any shape the canvas takes.
constexpr Vec2 kTitleBelow{0, -2200};

void AddTitleSlides(engine::Node& root) {
    constexpr float length = PopupTemplates::kSlideSeconds;
    auto& animator = root.AddComponent<engine::Animator>();
    animator.unscaledTime = true;
    // The clip finds its target by the name "Card", so the node made in BuildHome must keep that
    // name. OUT is the same path reversed, with the easing reversed too.
    animator.AddState("IN", engine::AnimationClip(length).AnchoredPosition("Card", kTitleBelow, {0, 0},
                                                                           engine::Ease::OutCubic));
    animator.AddState("OUT", engine::AnimationClip(length).AnchoredPosition("Card", {0, 0}, kTitleBelow,
                                                                            engine::Ease::InCubic));
    PopupTemplates::AddStillSlides(animator, 0);
}

// Real pieces of every shape a chain is made of, in the catalogue's first colours.
void AddTitlePieces(engine::Node& root, const GameAssets& assets) {
    // The shapes follow the order of PieceKinds::All(), with obstacles and blasts left out.
    auto& pieces = root.AddComponent<TitlePieces>();
    for (const PieceKindNames& kind : PieceKinds::All())
        if (kind.kind != PieceKind::Obstacle && kind.kind != PieceKind::Blast)
            pieces.shapes.push_back(root.app().templates().Find(kind.templateName));
    // The test is made when the screen is built, not when its template is registered. Built before
    // the assets are loaded, the screen gets its shapes but no colours from here.
    if (assets.loaded()) {
        const auto& colours = assets.catalogue().progression.shapeColors;
        // Takes at most five colours, and fewer if the catalogue has fewer, so the end iterator
        // never passes the end of the list.
        pieces.colours.assign(colours.begin(),
                              colours.begin() + std::min<std::ptrdiff_t>(5, std::ssize(colours)));
    }
    // Between the wordmark and the level line over PLAY, at any height of the screen; it stays put while
    // the screen slides, so the tray is where the title comes to rest.
    engine::Node& area = root.CreateChild("Tray");
    auto& tray = area.AddComponent<engine::RectTransform>();
    // The anchors span the upper half of the screen, so the tray's height is half the screen less
    // both margins. On a canvas 1920 high that is 960 - 510 = 450. With a centred pivot the middle
    // lies at 480 - 125 = 355 above the screen's middle, so the tray runs from 130 up to 580,
    // which is 380 below the top.
    tray.anchorMin = {0.5f, 0.5f};
    tray.anchorMax = {0.5f, 1};
    tray.sizeDelta = {880, -(kTrayTop + kTrayBottom)};
    tray.anchoredPosition = {0, (kTrayBottom - kTrayTop) / 2};
    pieces.tray = &tray;
}

// The title is a screen of its own: nothing of a level is set up behind it, and no card; the world's
// backdrop shows through, with the pieces tumbling in it under the wordmark.
void BuildHome(engine::Node& root, const GameAssets& assets) {
    auto& popup = root.AddComponent<HomePopup>();
    // The dim layer is still created, but fully transparent, so that it does not darken the
    // backdrop.
    UIBuilder::Dim(root).color.a = 0;
    engine::Node& card = UIBuilder::Area(root, "Card", {0.5f, 0.5f}, {0, 0}, {0, 0});
    card.GetComponent<engine::RectTransform>()->Stretch();
    UIBuilder::Label(card, "Wordmark", {0.5f, 1}, {0, -215}, {1000, 260}, "chainpop", 190,
                     UIBuilder::kAccent);
    popup.levelField =
        &UIBuilder::Label(card, "Level", {0.5f, 0.5f}, {0, 85}, {800, 80}, ScreenTexts::Level(1), 60, kQuiet);
    ShellButton(card, "Play", {0, -80}, {760, 210}, ScreenTexts::kPlay, &GameShell::Play);
    // Wired by hand because PlayScene takes a scene index, which ShellButton's argument-free
    // actions cannot carry.
    UIBuilder::Button(card, "Shooter", {0.5f, 0.5f}, {0, -290}, kWideButton, ScreenTexts::kAimAndShoot)
        .onClick.AddListener([] {
            if (auto* shell = GameShell::Instance()) shell->PlayScene(ShooterSceneBuilder::kBuildIndex);
        });
    ShellButton(card, "Levels", {0, -440}, kWideButton, ScreenTexts::kLevels, &GameShell::OpenMap);
    ShellButton(card, "Settings", {0, -590}, kWideButton, ScreenTexts::kSettings, &GameShell::OpenSettings);
    ShellButton(card, "Quit", {0, -740}, kWideButton, ScreenTexts::kQuit, &GameShell::Quit);
    AddTitlePieces(root, assets);
    AddTitleSlides(root);
}

constexpr float kMapHeader = 200;
constexpr size_t kMapSlots = 18;
constexpr size_t kMapBanners = 3;

// One look per scenery, in the order of Sceneries::All(), with the picture's name already resolved
// to its sprite.
std::vector<LevelMapPopup::Look> MapLooks(const engine::SpriteLibrary& sprites) {
    std::vector<LevelMapPopup::Look> looks;
    for (const Sceneries::Look& look : Sceneries::All())
        looks.push_back({look.name, sprites.Find(look.picture), look.tint, look.path});
    return looks;
}

// Builds one level node at the middle of the path, with an empty caption, and stores pointers to
// its parts in the slot. The popup's unlitStar and currentNode colours are read here, so they must
// be set before this runs.
void BuildMapSlot(engine::Node& path, LevelMapPopup& popup, LevelMapPopup::Slot& slot, size_t index) {
    const auto& sprites = path.app().sprites();
    auto& image = UIBuilder::Picture(path, "Level" + std::to_string(index + 1), {0.5f, 0.5f}, {0, 0},
                                     {150, 150}, sprites.Find(GameArt::kMapNode), Color::White());
    engine::Node& node = image.node();
    auto& button = node.AddComponent<tessel::UIButton>(path.app().clock());
    const engine::Ref<LevelMapPopup> self(popup);
    // The handler passes the slot's index, not a level number; Choose has to work out what the
    // slot stands for.
    button.onClick.AddListener([self, index] {
        if (self) self->Choose(index);
    });
    slot.button = &button;
    engine::Node& caption = node.CreateChild("Caption");
    caption.AddComponent<engine::RectTransform>().Stretch(0, 0, 6, 0);
    auto& text = caption.AddComponent<engine::Text>();
    text.fontSize = 62;
    text.bold = true;
    text.color = UIBuilder::kCaptionColour;
    slot.caption = &text;
    for (size_t s = 0; s < slot.stars.size(); ++s) {
        // Places the stars in a shallow arch, centred for three of them: side is -1, 0, 1, which
        // gives x of -56, 0, 56 and y of 74, 90, 74.
        const float side = static_cast<float>(s) - 1;
        auto& star = UIBuilder::Picture(node, "Star" + std::to_string(s), {0.5f, 0.5f},
                                        {side * 56, 74 + (1 - side * side) * 16}, {58, 58},
                                        sprites.Find(GameArt::kStar), popup.unlitStar);
        // Stars, lock and marker are drawn over the button, so none of them may catch the pointer
        // in its place.
        star.raycastTarget = false;
        slot.stars[s] = &star;
    }
    auto& lock = UIBuilder::Picture(node, "Lock", {0.5f, 0.5f}, {0, 4}, {88, 88},
                                    sprites.Find(GameArt::kMapLock), {0.36f, 0.37f, 0.48f, 1});
    lock.raycastTarget = false;
    slot.lock = &lock.node();
    auto& marker = UIBuilder::Picture(node, "Marker", {0.5f, 1}, {0, LevelMapPopup::MARKER_LIFT}, {100, 134},
                                      sprites.Find(GameArt::kMapMarker), popup.currentNode);
    marker.raycastTarget = false;
    slot.marker = &marker.node();
}

// Both labels are left empty here; the banner keeps pointers to them and to the sign's rectangle.
void BuildMapBanner(engine::Node& path, LevelMapPopup::Banner& banner, size_t index) {
    auto& sign = UIBuilder::Picture(path, "Banner" + std::to_string(index), {0.5f, 0.5f}, {0, 0}, {560, 150},
                                    path.app().sprites().Find(GameArt::kPanel), {0.08f, 0.09f, 0.2f, 0.78f});
    sign.raycastTarget = false;
    banner.rect = sign.node().GetComponent<engine::RectTransform>();
    banner.name =
        &UIBuilder::Label(sign.node(), "Name", {0.5f, 1}, {0, -14}, {540, 80}, "", 60, UIBuilder::kAccent);
    banner.name->outlineColor = {0.06f, 0.04f, 0.14f, 0.8f};
    banner.name->outlineWidth = 4;
    banner.range = &UIBuilder::Label(sign.node(), "Range", {0.5f, 0}, {0, 16}, {540, 50}, "", 36, kQuiet);
}

void BuildMap(engine::Node& root) {
    auto& popup = root.AddComponent<LevelMapPopup>();
    const auto& sprites = root.app().sprites();
    popup.looks = MapLooks(sprites);
    UIBuilder::Dim(root);
    // The whole screen slides in as the card does on the other screens.
    engine::Node& card = root.CreateChild("Card");
    card.AddComponent<engine::RectTransform>().Stretch();
    // The backdrops start without a sprite. Only the first catches the pointer, so the stack as a
    // whole has a single target behind the path.
    for (size_t i = 0; i < popup.backdrops.size(); ++i) {
        auto& backdrop = UIBuilder::Picture(card, "Backdrop" + std::to_string(i), {0.5f, 0.5f}, {0, 0},
                                            {1080, 1920}, nullptr, Color::White());
        backdrop.raycastTarget = i == 0;
        popup.backdrops[i] = &backdrop;
    }
    engine::Node& path = card.CreateChild("Path");
    auto& area = path.AddComponent<engine::RectTransform>();
    // Inset by the header's height; the header below takes its size from the same constant, so the
    // two stay matched.
    area.Stretch(0, 0, 0, kMapHeader);
    popup.pathArea = &area;
    // Drawn in this order: the dots under the signs, the signs under the nodes.
    popup.slots.resize(kMapSlots);
    // A separate pass from the one that builds the nodes: if each slot made its dots and node
    // together, the dots of later slots would be drawn over earlier nodes.
    for (size_t i = 0; i < kMapSlots; ++i)
        for (size_t d = 0; d < LevelMapPopup::DOTS_PER_STEP; ++d) {
            auto& dot =
                UIBuilder::Picture(path, "Dot" + std::to_string(i) + "_" + std::to_string(d), {0.5f, 0.5f},
                                   {0, 0}, {30, 30}, sprites.Find(GameArt::kMapDot), Color::White());
            dot.raycastTarget = false;
            popup.slots[i].dots[d] = &dot;
        }
    // Sized before the loop, because BuildMapBanner fills the elements in place through a
    // reference.
    popup.banners.resize(kMapBanners);
    for (size_t i = 0; i < kMapBanners; ++i) BuildMapBanner(path, popup.banners[i], i);
    for (size_t i = 0; i < kMapSlots; ++i) BuildMapSlot(path, popup, popup.slots[i], i);

    // Opaque: the nodes scroll on under it, and one seen through it stood behind the back button.
    auto& header = UIBuilder::Picture(card, "Header", {0.5f, 1}, {0, 0}, {1080, kMapHeader},
                                      sprites.Find(GameArt::kPanel), {0.06f, 0.07f, 0.16f, 1});
    auto& headerRect = *header.node().GetComponent<engine::RectTransform>();
    // Replaces the fixed width of 1080 with anchors on both sides: a width delta of 0 makes the
    // header exactly as wide as its parent.
    headerRect.anchorMin = {0, 1};
    headerRect.anchorMax = {1, 1};
    headerRect.sizeDelta = {0, kMapHeader};
    // Set 50 right of the middle to leave room for the back button. On a canvas 1080 wide the
    // title's box starts at 540 + 50 - 290 = 300, while the button ends at 160 + 105 = 265.
    popup.titleField = &UIBuilder::Label(header.node(), "Title", {0.5f, 0.5f}, {50, -4}, {580, 100},
                                         ScreenTexts::LevelsPage(1, 10), 58, UIBuilder::kAccent);
    popup.titleField->outlineColor = {0.06f, 0.04f, 0.14f, 0.8f};
    popup.titleField->outlineWidth = 4;
    popup.backButton = &PopupButton<ShellPopup>(header.node(), popup, "Back", {160, -4}, {210, 110},
                                                ScreenTexts::kBack, &ShellPopup::Close);
    // In the header's left corner however wide it runs: from its middle it stood beside the title in
    // a landscape window, and close to it where the canvas is narrower than the reference.
    auto& backRect = *popup.backButton->node().GetComponent<engine::RectTransform>();
    // Moving the anchors leaves the position as it was, so the 160 given above now counts from the
    // header's left edge.
    backRect.anchorMin = backRect.anchorMax = {0, 0.5f};
    PopupTemplates::AddSlides(root);
}

void BuildSettings(engine::Node& root) {
    auto& popup = root.AddComponent<SettingsPopup>();
    engine::Node& card = Card(root, {900, 1460}, ScreenTexts::kSettings);
    // Makes a row with an empty caption and returns the caption's text, which the popup keeps to
    // write the setting's state into. Rows are 160 apart and 130 high, leaving a gap of 30.
    auto toggle = [&](const char* name, float y, void (SettingsPopup::*action)()) {
        return &UIBuilder::CaptionOf(PopupButton(card, popup, name, {0, y}, {700, 130}, "", action));
    };
    popup.musicField = toggle("Music", 410, &SettingsPopup::ToggleMusic);
    popup.effectsField = toggle("Sounds", 250, &SettingsPopup::ToggleEffects);
    popup.vibrationField = toggle("Vibration", 90, &SettingsPopup::ToggleVibration);
    popup.motionField = toggle("Motion", -70, &SettingsPopup::ToggleReducedMotion);
    popup.fullscreenField = toggle("Fullscreen", -230, &SettingsPopup::ToggleFullscreen);
    PopupButton(card, popup, "ResetProgress", {0, -410}, {700, 120}, ScreenTexts::kResetProgress,
                &SettingsPopup::AskToResetProgress);
    PopupButton<ShellPopup>(card, popup, "Back", {0, -580}, {360, 130}, ScreenTexts::kBack,
                            &ShellPopup::Close);
    PopupTemplates::AddSlides(root);
}

void BuildPause(engine::Node& root) {
    auto& popup = root.AddComponent<PausePopup>();
    engine::Node& card = Card(root, {900, 1040}, ScreenTexts::kPaused);
    // Created empty; the popup holds the pointer through which the level line can be filled in.
    popup.levelField = &UIBuilder::Label(card, "Level", {0.5f, 1}, {0, -190}, {800, 80}, "", 54, kQuiet);
    ShellButton(card, "Resume", {0, 130}, {680, 160}, ScreenTexts::kResume, &GameShell::Resume);
    ShellButton(card, "Restart", {0, -60}, kWideButton, ScreenTexts::kRestart, &GameShell::Restart);
    ShellButton(card, "Home", {0, -230}, kWideButton, ScreenTexts::kHome, &GameShell::GoHome);
    PopupTemplates::AddSlides(root);
}

} // namespace

void ScreenTemplates::Register(engine::Application& app, const GameAssets& assets) {
    // The lambda keeps a reference to the assets, so they must outlive the registered template.
    // They need not be loaded yet, since BuildHome looks at them only when it runs.
    app.templates().Register({kHome, [&assets](engine::Node& root) { BuildHome(root, assets); }});
    app.templates().Register({kMap, BuildMap});
    app.templates().Register({kSettings, BuildSettings});
    app.templates().Register({kPause, BuildPause});
}

// The type given to Of is the component that the paired builder adds to the root, so the two must
// be changed together. A new screen has to be added both here and in Register, and the assets must
// outlive the returned list as well.
std::vector<tessel::PopupTemplate> ScreenTemplates::All(const GameAssets& assets) {
    return {tessel::PopupTemplate::Of<HomePopup>(
                {kHome, [&assets](engine::Node& root) { BuildHome(root, assets); }}),
            tessel::PopupTemplate::Of<LevelMapPopup>({kMap, BuildMap}),
            tessel::PopupTemplate::Of<SettingsPopup>({kSettings, BuildSettings}),
            tessel::PopupTemplate::Of<PausePopup>({kPause, BuildPause})};
}
