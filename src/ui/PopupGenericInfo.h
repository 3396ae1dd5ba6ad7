#pragma once

#include "platform/Ref.h"
#include "ui/BasePopup.h"

#include <functional>
#include <string>

namespace engine {
class Text;
} // namespace engine

namespace tessel {

// A message with one OK button and one callback, run once the popup has slid out.
class PopupGenericInfo : public BasePopup {
public:
    struct Payload : BasePayload {
        std::string title;
        std::string content;
        std::string okBtn;
        // Carried for the caller's sake; the popup plays the same sound either way.
        bool playErrorSound = false;
    };

    // Authored
    engine::Ref<engine::Text> titleField;
    engine::Ref<engine::Text> contentField;
    engine::Ref<engine::Text> okButtonField;

    void show(const std::string& title, const std::string& content, const std::string& okBtn,
              std::function<void()> callback, bool playErrorSound);
    void dismiss();

protected:
    bool OnDisplay(const PopupTask& popupTask) override;
};

} // namespace tessel
