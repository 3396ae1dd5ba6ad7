/*
 * Builds one JSON object from the board's state and lays the shell's over it: screen, pause,
 * buttons, lesson and, where there is one, the shooter's. Nothing is kept between calls, so each
 * reads the live scenes again, and Write serialises a fresh State through Describe.
 */
#include "shell/GameStateDump.h"

#include "board/BoardStateDump.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "shell/LessonBook.h"
#include "shell/LessonCoach.h"
#include "shooter/ShooterStateDump.h"
#include "ui/UIButton.h"

nlohmann::json GameStateDump::State(engine::Application& app) {
    nlohmann::json state = BoardStateDump::State(app);
    const GameShell* shell = GameShell::Instance();
    state["screen"] = shell ? shell->ScreenName() : "none";
    state["paused"] = app.paused();
    state["buttons"] = Buttons(app);
    const LessonCoach* coach = LessonCoach::Instance();
    // With no coach or no prompt showing, the key is still written, as null.
    const std::optional<Lesson> lesson = coach ? coach->onShow() : std::nullopt;
    state["lesson"] = lesson ? nlohmann::json(LessonBook::Name(*lesson)) : nlohmann::json();
    // Unlike the lesson, this key is left out altogether when there is nothing to describe.
    if (nlohmann::json shooter = ShooterStateDump::Describe(app); !shooter.is_null())
        state[ShooterStateDump::kName] = std::move(shooter);
    return state;
}

bool GameStateDump::Write(engine::Application& app, const std::filesystem::path& file) {
    return BoardStateDump::Write(Describe(app), file);
}

nlohmann::json GameStateDump::Buttons(engine::Application& app) {
    nlohmann::json buttons = nlohmann::json::array();
    const std::vector<engine::Canvas*> canvases = engine::Canvas::RootCanvases(app);
    for (engine::Scene* scene : {&app.sceneGraph().persistentScene(), &app.sceneGraph().activeScene()})
        for (engine::Node* root : scene->GetRootNodes())
            for (const tessel::UIButton* button : root->GetComponentsInChildren<tessel::UIButton>()) {
                const engine::Node& node = button->node();
                const auto* rect = node.GetComponent<engine::RectTransform>();
                // Without a rectangle there is no centre to tap, so the button is not listed.
                if (!rect) continue;
                const engine::Vec2 at = rect->screenRect().center();
                const engine::Node* caption = node.FindChild("Caption");
                const engine::Text* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
                // Reachable means that the node handling a hit at the centre is this very button.
                // If a popup over that point handles it instead, or nothing does, the button stays
                // in the list with false.
                const engine::Node* hit =
                    engine::EventSystem::HandlerNodeFor(engine::EventSystem::Raycast(canvases, at));
                buttons.push_back({{"name", node.name()},
                                   {"label", text ? text->text : std::string()},
                                   {"x", at.x},
                                   {"y", at.y},
                                   {"reachable", hit == &node}});
            }
    return buttons;
}
