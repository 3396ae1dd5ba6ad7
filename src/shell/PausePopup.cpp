/*
 * Stores the level before opening, so that Refresh can write its number into the caption.
 */
#include "shell/PausePopup.h"

#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

#include <string>

void PausePopup::Open(int level) {
    _level = level;
    ShellPopup::Open(tessel::PopupPriority::NORMAL, false);
}

void PausePopup::Refresh() {
    if (levelField) levelField->text = ScreenTexts::Level(_level);
}
