#pragma once

#include "platform/Component.h"
#include "platform/ui/RectOffset.h"

#include <vector>

namespace engine {

class RectTransform;

// Arranges its node's active children in a row, left to right inside the padding, every frame while
// it is enabled; once disabled the children keep their last places. Children keep their own sizes;
// with childForceExpandWidth the room left over is shared out between them and each is centred in
// its share. Rows are centred vertically between the top and bottom padding.
class HorizontalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    bool childForceExpandWidth = true;

    // Places the children now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }

private:
    // Kept from frame to frame, so arranging allocates nothing.
    std::vector<RectTransform*> _items;
    std::vector<float> _widths;
};

} // namespace engine
