/*
 * Supplies the default sorting depth, the z of the node's position.
 */
#include "platform/render/Drawable.h"

namespace engine {

float Drawable::SortDepth() const {
    return node().position().z;
}

} // namespace engine
