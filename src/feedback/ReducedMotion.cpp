/*
 * Counts any nonzero stored value as on, although Set writes only 1 or 0.
 */
#include "feedback/ReducedMotion.h"

#include "platform/Settings.h"

bool ReducedMotion::On(const engine::Settings& settings) {
    return settings.GetInt(SETTINGS_KEY, 0) != 0;
}

void ReducedMotion::Set(engine::Settings& settings, bool on) {
    settings.SetInt(SETTINGS_KEY, on ? 1 : 0);
}
