#pragma once

#include "ui/BasePopup.h"
#include "ui/PopupPriority.h"

#include <functional>

// A screen of the game on the popup queue. It opens with a request of its own and closes with what
// is to happen once it has slid out: going back to the screen beneath, starting a level, reloading.
class ShellPopup : public tessel::BasePopup {
public:
    // Slides out, then runs `then`; at once when the screen is not showing.
    void CloseThen(std::function<void()> then);
    void Close() { CloseThen({}); }
    // Brings the screen's texts up to date; each showing does it too.
    virtual void Refresh() {}

protected:
    // Files the request unless the screen is already showing.
    void Open(tessel::PopupPriority priority, bool autoDismiss);
    bool OnDisplay(const tessel::PopupTask& popupTask) override;

private:
    void RunThen();

    std::function<void()> _then;
};
