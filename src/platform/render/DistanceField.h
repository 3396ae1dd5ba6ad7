#pragma once

#include "platform/render/PixelImage.h"

namespace engine {

// The picture an outline is drawn from: `picture` grown by `reach` texels on each side, white, its
// alpha 0.5 on the shape's edge (where the picture's alpha crosses 0.5), rising inside and falling to
// 0 at `reach` texels outside it. Filtering such a picture keeps the edge where it is, so one fetch
// gives a rim of any width up to the reach.
PixelImage DistanceField(const PixelImage& picture, int reach);

} // namespace engine
