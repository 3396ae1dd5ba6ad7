#pragma once

#include "platform/Template.h"
#include "ui/PopupType.h"

namespace tessel {

// A popup template together with the popup class on its root node.
struct PopupTemplate {
    PopupType type;
    engine::Template tmpl;

    template <class T> static PopupTemplate Of(engine::Template t) {
        return {PopupType::Of<T>(), std::move(t)};
    }
};

} // namespace tessel
