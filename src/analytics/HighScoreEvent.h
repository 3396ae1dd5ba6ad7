/*
 * Declares an instant event that its constructor fills from two scores.
 */
#pragma once

#include "analytics/InstantEvent.h"

namespace Tessel::Analytics {

class HighScoreEvent : public InstantEvent {
public:
    HighScoreEvent(int oldScore, int newScore);
};

} // namespace Tessel::Analytics
