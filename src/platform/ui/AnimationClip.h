#pragma once

#include "platform/Ease.h"
#include "platform/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// A short authored animation: tracks that each move one property of a node between two values over a
// stretch of the clip. Targets are named by a path of child names below the animated node
// ("Panel/Title"); the empty path is the animated node itself.
class AnimationClip {
public:
    explicit AnimationClip(float length = 1) : _length(length > 0 ? length : 1e-3f) {}

    float length() const { return _length; }

    // Each track runs from `start` to `end` (fractions of the clip) and holds its end values outside.
    AnimationClip& AnchoredPosition(std::string path, Vec2 from, Vec2 to, Ease ease = Ease::Linear,
                                    float start = 0, float end = 1);
    AnimationClip& Scale(std::string path, Vec3 from, Vec3 to, Ease ease = Ease::Linear, float start = 0,
                         float end = 1);
    // The alpha of the target's graphics (images and texts).
    AnimationClip& Alpha(std::string path, float from, float to, Ease ease = Ease::Linear, float start = 0,
                         float end = 1);

    // Poses the animated node as the clip has it at this fraction of its length (clamped to 0..1).
    void Sample(Node& animated, float normalizedTime) const;

private:
    struct Track {
        std::string path;
        float start;
        float end;
        Ease ease;
        std::function<void(Node& target, float eased)> apply;
    };
    AnimationClip& AddTrack(Track track);

    float _length;
    std::vector<Track> _tracks;
};

} // namespace engine
