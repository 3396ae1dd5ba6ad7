/*
 * Writes the stored level's number into the title screen's label, if it has one.
 */
#include "shell/HomePopup.h"

#include "levels/PlayerProgress.h"
#include "platform/Application.h"
#include "platform/ui/Text.h"

void HomePopup::Refresh() {
    if (levelField)
        levelField->text = "LEVEL " + std::to_string(PlayerProgress(app().settings()).CurrentLevel());
}
