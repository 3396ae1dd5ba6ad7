#include "shell/HomePopup.h"

#include "levels/PlayerProgress.h"
#include "platform/Application.h"
#include "platform/ui/Text.h"
#include "ui/ScreenTexts.h"

void HomePopup::Refresh() {
    if (levelField) levelField->text = ScreenTexts::Level(PlayerProgress(app().settings()).CurrentLevel());
}
