#pragma once

#include "platform/Ref.h"
#include "shell/ShellPopup.h"

namespace engine {
class Text;
}

// The title screen: the wordmark over tumbling pieces, then play on at the stored level, aim and
// shoot, the level map, the settings, quit. Other screens opened from it push it aside and it comes
// back when they close.
class HomePopup : public ShellPopup {
public:
    // Authored
    engine::Ref<engine::Text> levelField;

    void Open() { ShellPopup::Open(tessel::PopupPriority::LOW, false); }
    // Asks first, over this screen, which comes back if the player stays.
    void AskToQuit();

    void Refresh() override;
};
