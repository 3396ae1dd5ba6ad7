/*
 * Implements the non-template half of event parameter storage: two logged checks, plus a store and
 * a lookup that search the list by name.
 */
#include "analytics/BaseEvent.h"

#include "app/TesselLogger.h"

namespace Tessel::Analytics {

void BaseEvent::AssertNotNone(bool notNone) {
    TesselLogger::Assert(notNone, "SetParameter() value passed in is null");
}

bool BaseEvent::AssertKind(bool matches, const EventParameters::BaseParameter& parameter) const {
    TesselLogger::Assert(matches, "SetParameter() types mismatch for event: " + _eventName +
                                      ", with parameter: " + parameter.GetParameterName());
    return matches;
}

// Setting a name again replaces its value in place, so the entry keeps its position; a new name
// goes to the end.
void BaseEvent::Store(const std::string& name, ParameterValue value) {
    for (auto& [entryName, entryValue] : _parameters) {
        if (entryName == name) {
            entryValue = std::move(value);
            return;
        }
    }
    _parameters.emplace_back(name, std::move(value));
}

// The result points into _parameters, so a later Store that appends can invalidate it.
const ParameterValue* BaseEvent::Find(const std::string& name) const {
    for (const auto& [entryName, entryValue] : _parameters)
        if (entryName == name) return &entryValue;
    return nullptr;
}

} // namespace Tessel::Analytics
