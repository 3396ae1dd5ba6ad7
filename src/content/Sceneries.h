#pragma once

#include "platform/Math.h"

#include <vector>

// The sceneries the path of levels goes through, ten levels each, in order and then round again: the
// map's banners name them, and the map and the levels of each show its backdrop.
class Sceneries {
public:
    struct Look {
        const char* name;
        // The backdrop's picture and the tint it is drawn with.
        const char* picture;
        engine::Color tint;
        // The path and the nodes of won levels through it.
        engine::Color path;
    };

    static const std::vector<Look>& All();
};
