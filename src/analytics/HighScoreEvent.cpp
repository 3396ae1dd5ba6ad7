/*
 * Builds a "high_score" event whose parameters are all stored during construction.
 */
#include "analytics/HighScoreEvent.h"

namespace Tessel::Analytics {

HighScoreEvent::HighScoreEvent(int oldScore, int newScore) : InstantEvent("high_score") {
    SetParameter<EventParameters::OldScore>(oldScore);
    SetParameter<EventParameters::NewScore>(newScore);
    // The explicit int64_t matters: a plain 111 is a 32-bit int and would fail the Long check.
    SetParameter<EventParameters::TestLong>(int64_t{111});
    SetParameter<EventParameters::TestFloat>(0.1f);
    SetParameter<EventParameters::TestDouble>(0.2);
    SetParameter<EventParameters::TestString>(std::string("hello"));
}

} // namespace Tessel::Analytics
