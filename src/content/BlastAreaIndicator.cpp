/*
 * Infers the armed blast from the node's scale and sizes the child circle to that blast's radius,
 * after the updates so that it sees the scale set in this frame.
 */
#include "content/BlastAreaIndicator.h"

#include "board/BubbleShooterLogic.h"
#include "platform/Node.h"

#include <cmath>

float BlastAreaIndicator::RimRadius() const {
    using Logic = BubbleShooterLogic;
    const float s = node().localScale().x;
    // The nearer indicator scale wins, so no exact float match is needed; a tie counts as the
    // ordinary blast.
    const bool mega =
        std::abs(s - Logic::MEGA_BLAST.indicatorScale) < std::abs(s - Logic::BLAST.indicatorScale);
    return std::sqrt(mega ? Logic::MEGA_BLAST.radiusSq : Logic::BLAST.radiusSq);
}

void BlastAreaIndicator::LateUpdate() {
    Fit();
}

void BlastAreaIndicator::Fit() {
    if (!circle) return;
    const engine::Vec3 s = node().localScale();
    if (s.x == 0 || s.y == 0) return;
    // Dividing by the node's scale cancels it: a radius of 2 with rimFraction 0.8 needs 5 across,
    // so a node scale of 2.5 gives a local scale of 2.
    const float across = 2 * RimRadius() / rimFraction;
    circle->SetLocalScale({across / s.x, across / s.y, 1});
}
