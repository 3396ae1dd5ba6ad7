#pragma once

#include "analytics/EventParameters.h"

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace Tessel::Analytics {

// One shared object per parameter class for the whole run, made on first use.
class ParameterTypePool {
public:
    ParameterTypePool() = delete;

    template <class T>
    requires std::is_base_of_v<EventParameters::BaseParameter, T>
    static const EventParameters::BaseParameter& CreateParameter() {
        auto& entry = _parameterPool[std::type_index(typeid(T))];
        if (!entry) entry = std::make_unique<T>();
        return *entry;
    }

private:
    static inline std::map<std::type_index, std::unique_ptr<EventParameters::BaseParameter>> _parameterPool;
};

} // namespace Tessel::Analytics
