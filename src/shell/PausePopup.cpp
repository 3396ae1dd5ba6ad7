/*
 * Opens with a level number, stored before the base Open so that a refresh during opening can show
 * it.
 */
#include "shell/PausePopup.h"

#include "platform/ui/Text.h"

#include <string>

void PausePopup::Open(int level) {
    _level = level;
    ShellPopup::Open(tessel::PopupPriority::NORMAL, false);
}

void PausePopup::Refresh() {
    if (levelField) levelField->text = "LEVEL " + std::to_string(_level);
}
