#pragma once

#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

#include <functional>
#include <vector>

namespace engine {

class Node;
class TweenManager;

// Tweens of a node's transform and of any value reached through a getter and a setter.
namespace tween {

// Stops every tween of the node where it stands.
void Kill(const Node& node);
Tween& Scale(Node& node, Vec3 to, float duration);
Tween& Move(Node& node, Vec3 to, float duration);
Tween& LocalMove(Node& node, Vec3 to, float duration);
Tween& Rotate(Node& node, float toDegrees, float duration);
// Moves through the points (starting from where the node is) on a Catmull-Rom curve at even
// speed; `resolution` is the number of samples per segment used to measure the curve.
Tween& Path(Node& node, std::vector<Vec3> points, float duration, int resolution = 10);
Tween& To(TweenManager& manager, std::function<float()> get, std::function<void(float)> set, float to,
          float duration);
Tween& To(TweenManager& manager, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
          float duration);
Tween& To(TweenManager& manager, std::function<Color()> get, std::function<void(Color)> set, Color to,
          float duration);
Tween& DelayedCall(TweenManager& manager, float delay, std::function<void()> callback);
Sequence& CreateSequence(TweenManager& manager);
// A sequence that dies quietly with the node it animates.
Sequence& CreateSequence(Node& node);

// Catmull-Rom through the points, sampled at even arc length; exposed for the trail renderers.
std::vector<Vec3> SampleCatmullRom(const std::vector<Vec3>& points, int resolution);

} // namespace tween
} // namespace engine
