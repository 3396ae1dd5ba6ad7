/*
 * Fills in the home screen's level text and puts a question between a request to quit and
 * GameShell::Quit.
 */
#include "shell/HomePopup.h"

#include "levels/PlayerProgress.h"
#include "platform/Application.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "ui/PopupGenericConfirm.h"
#include "ui/Popups.h"
#include "ui/ScreenTexts.h"

void HomePopup::Refresh() {
    if (levelField) levelField->text = ScreenTexts::Level(PlayerProgress(app().settings()).CurrentLevel());
}

void HomePopup::AskToQuit() {
    auto* confirm = tessel::Popups::Get<tessel::PopupGenericConfirm>(app());
    // Without the popup the request is dropped rather than quitting unasked.
    if (!confirm) return;
    confirm->show(ScreenTexts::kQuitQuestion, ScreenTexts::kQuitMessage, ScreenTexts::kQuit,
                  ScreenTexts::kBack,
                  [] {
                      // Looked up when the callback runs, so no pointer to the shell is held
                      // meanwhile.
                      if (auto* shell = GameShell::Instance()) shell->Quit();
                  },
                  {});
}
