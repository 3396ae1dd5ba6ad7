/*
 * Poses a node tree from a list of tracks. Each builder method appends a track holding a path, a
 * time range, an ease and a function that writes one property. Sample finds each target afresh and
 * applies the eased value in the order the tracks were added, so the later of two tracks on one
 * property wins.
 */
#include "platform/ui/AnimationClip.h"

#include "platform/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <string_view>

namespace engine {
namespace {

// Takes one name per slash: "Panel/Title" finds Panel, then Title below it. A missing name ends
// the search with null.
Node* FindByPath(Node& from, std::string_view path) {
    Node* n = &from;
    while (n && !path.empty()) {
        const size_t slash = path.find('/');
        n = n->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return n;
}

// With start 0.2 and end 0.6, a t of 0.3 gives 0.25. An empty range is a step from 0 to 1 at
// `end`, which avoids dividing by zero.
float TrackProgress(float t, float start, float end) {
    if (end <= start) return t >= end ? 1.0f : 0.0f;
    return Clamp01((t - start) / (end - start));
}

} // namespace

AnimationClip& AnimationClip::AddTrack(Track track) {
    _tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AnchoredPosition(std::string path, Vec2 from, Vec2 to, Ease ease, float start,
                                               float end) {
    return AddTrack({std::move(path), start, end, ease, [from, to](Node& target, float e) {
                         if (auto* rect = target.GetComponent<RectTransform>())
                             rect->anchoredPosition = from + (to - from) * e;
                     }});
}

AnimationClip& AnimationClip::Scale(std::string path, Vec3 from, Vec3 to, Ease ease, float start, float end) {
    return AddTrack({std::move(path), start, end, ease,
                     [from, to](Node& target, float e) { target.SetLocalScale(Vec3::Lerp(from, to, e)); }});
}

AnimationClip& AnimationClip::Alpha(std::string path, float from, float to, Ease ease, float start,
                                    float end) {
    return AddTrack({std::move(path), start, end, ease, [from, to](Node& target, float e) {
                         for (auto* graphic : target.GetComponents<Graphic>())
                             graphic->color.a = Lerp(from, to, e);
                     }});
}

void AnimationClip::Sample(Node& animated, float normalizedTime) const {
    const float t = Clamp01(normalizedTime);
    for (const Track& track : _tracks) {
        Node* target = FindByPath(animated, track.path);
        // A track whose target is not in this tree is skipped, and the others still apply.
        if (!target) continue;
        track.apply(*target, Evaluate(track.ease, TrackProgress(t, track.start, track.end)));
    }
}

} // namespace engine
