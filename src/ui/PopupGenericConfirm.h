#pragma once

#include "platform/Ref.h"
#include "ui/BasePopup.h"

#include <functional>
#include <string>

namespace engine {
class Text;
} // namespace engine

namespace tessel {

// A question with a yes and a no button; one callback for each answer, run once the popup has slid out.
class PopupGenericConfirm : public BasePopup {
public:
    struct Payload : BasePayload {
        std::string title;
        std::string content;
        std::string yesBtn;
        std::string noBtn;
    };

    // Authored
    engine::Ref<engine::Text> titleField;
    engine::Ref<engine::Text> contentField;
    engine::Ref<engine::Text> yesButtonField;
    engine::Ref<engine::Text> noButtonField;

    void show(const std::string& title, const std::string& content, const std::string& yesBtn,
              const std::string& noBtn, std::function<void()> yesCallback, std::function<void()> noCallback);
    void onConfirmYes();
    void onConfirmNo();
    void dismiss();

protected:
    bool OnDisplay(const PopupTask& popupTask) override;

private:
    bool _yesChosen = false;
};

} // namespace tessel
