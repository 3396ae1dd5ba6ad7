#pragma once

#include "platform/Ref.h"
#include "shell/ShellPopup.h"

namespace engine {
class Text;
}

// Over a paused level: resume, restart the level, or go home.
class PausePopup : public ShellPopup {
public:
    // Authored
    engine::Ref<engine::Text> levelField;

    void Open(int level);

    void Refresh() override;

private:
    int _level = 0;
};
