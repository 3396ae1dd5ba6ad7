/*
 * Builds tweens over a value reached through a getter and a setter. Scaling, moving and rotating a
 * node go through NodeTween, which wraps the node's accessors and passes them to ValueTween; the
 * To overloads call ValueTween directly. The starter reads the start value and returns an applier,
 * which writes the value for each eased factor. Path does the same with a curve sampled into
 * points and their running lengths.
 */
#include "platform/Tweens.h"

#include "platform/Application.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"

#include <algorithm>

namespace engine::tween {
namespace {

// The factor is not clamped, so one above 1 carries past the end: from 10 to 20, e = 1.1 gives 21.
float Interpolate(float a, float b, float e) {
    return a + (b - a) * e;
}
Vec3 Interpolate(Vec3 a, Vec3 b, float e) {
    return Vec3::Lerp(a, b, e);
}
Color Interpolate(Color a, Color b, float e) {
    return Color::Lerp(a, b, e);
}

template <class T>
Tween& ValueTween(TweenManager& manager, std::function<T()> get, std::function<void(T)> set, T to,
                  float duration) {
    auto starter = [get = std::move(get), set = std::move(set), to]() -> Tween::Applier {
        // Read when the tween starts, not when it is made, so a delayed tween sets off from the
        // value as it is by then.
        const T from = get();
        return [from, to, set](float e) { set(Interpolate(from, to, e)); };
    };
    return manager.Add(std::make_unique<Tween>(duration, std::move(starter)));
}

// A tween of one of the node's own transform values; it dies quietly with the node.
template <class T>
Tween& NodeTween(Node& node, T (Node::*get)() const, void (Node::*set)(T), T to, float duration) {
    // The lambdas hold a Ref, not the node, so once the node is destroyed the getter gives a
    // default T and the setter does nothing.
    Ref<Node> ref(node);
    return ValueTween<T>(
               node.app().tweens(), [ref, get] { return ref ? (ref.get()->*get)() : T{}; },
               [ref, set](T v) {
                   if (ref) (ref.get()->*set)(v);
               },
               to, duration)
        .SetTarget(node);
}

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // At t = 0 this gives p1, and at t = 1 the p0, p1 and p3 terms cancel and leave p2, so
    // neighbouring segments meet.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Positions along the sampled polyline at an even speed.
Vec3 AlongPolyline(const std::vector<Vec3>& samples, const std::vector<float>& lengths, float e) {
    if (samples.size() < 2) return samples.empty() ? Vec3{} : samples.front();
    const float target = std::clamp(e, 0.0f, 1.0f) * lengths.back();
    auto it = std::lower_bound(lengths.begin(), lengths.end(), target);
    // With lengths 0, 3, 10 and e = 0.5 the target is 5, so i is 2 and t is 2/7 of the way from
    // sample 1 to sample 2. At e = 0 the search gives 0, and the lower bound of 1 keeps i - 1
    // valid.
    size_t i = std::clamp<size_t>(static_cast<size_t>(it - lengths.begin()), 1, samples.size() - 1);
    const float span = lengths[i] - lengths[i - 1];
    // The span is zero when the first two samples coincide and the target is 0; t = 1 then avoids
    // dividing by zero.
    const float t = span > 0 ? (target - lengths[i - 1]) / span : 1.0f;
    return Vec3::Lerp(samples[i - 1], samples[i], t);
}

} // namespace

std::vector<Vec3> SampleCatmullRom(const std::vector<Vec3>& points, int resolution) {
    std::vector<Vec3> out;
    if (points.size() < 2) return points;
    resolution = std::max(resolution, 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // An end segment lacks an outer neighbour, so its end point is used twice.
        const Vec3 p0 = i == 0 ? points[0] : points[i - 1];
        const Vec3 p3 = i + 2 < points.size() ? points[i + 2] : points[i + 1];
        // Stops short of t = 1, which is the next segment's first sample; the last point is added
        // after the loop. Three points at resolution 10 give 21 samples.
        for (int s = 0; s < resolution; ++s)
            out.push_back(CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(s) / resolution));
    }
    out.push_back(points.back());
    return out;
}

Tween& To(TweenManager& m, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return ValueTween<float>(m, std::move(get), std::move(set), to, d);
}

Tween& To(TweenManager& m, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
    return ValueTween<Vec3>(m, std::move(get), std::move(set), to, d);
}

Tween& To(TweenManager& m, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return ValueTween<Color>(m, std::move(get), std::move(set), to, d);
}

void Kill(const Node& node) {
    node.app().tweens().KillTweensOf(node);
}

Tween& Scale(Node& node, Vec3 to, float duration) {
    return NodeTween<Vec3>(node, &Node::localScale, &Node::SetLocalScale, to, duration);
}

Tween& Move(Node& node, Vec3 to, float duration) {
    return NodeTween<Vec3>(node, &Node::position, &Node::SetPosition, to, duration);
}

Tween& LocalMove(Node& node, Vec3 to, float duration) {
    return NodeTween<Vec3>(node, &Node::localPosition, &Node::SetLocalPosition, to, duration);
}

Tween& Rotate(Node& node, float toDegrees, float duration) {
    return NodeTween<float>(node, &Node::localRotation, &Node::SetLocalRotation, toDegrees, duration);
}

Tween& Path(Node& node, std::vector<Vec3> points, float duration, int resolution) {
    Ref<Node> ref(node);
    auto starter = [ref, points = std::move(points), resolution]() -> Tween::Applier {
        // The node's position comes first, so a single given point already makes a segment.
        std::vector<Vec3> through{ref ? ref->position() : Vec3{}};
        through.insert(through.end(), points.begin(), points.end());
        auto samples = SampleCatmullRom(through, resolution);
        std::vector<float> lengths{0.0f};
        for (size_t i = 1; i < samples.size(); ++i)
            lengths.push_back(lengths.back() + (samples[i] - samples[i - 1]).Magnitude());
        return [ref, samples, lengths](float e) {
            if (ref) ref->SetPosition(AlongPolyline(samples, lengths, e));
        };
    };
    return node.app().tweens().Add(std::make_unique<Tween>(duration, std::move(starter))).SetTarget(node);
}

Tween& DelayedCall(TweenManager& manager, float delay, std::function<void()> callback) {
    return manager.Add(std::make_unique<Tween>(0.0f, nullptr))
        .SetDelay(delay)
        .OnComplete(std::move(callback));
}

Sequence& CreateSequence(TweenManager& manager) {
    return manager.CreateSequence();
}

Sequence& CreateSequence(Node& node) {
    return node.app().tweens().CreateSequence();
}

} // namespace engine::tween
