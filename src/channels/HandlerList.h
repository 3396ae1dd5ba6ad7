#pragma once

#include "channels/Handler.h"

#include <algorithm>
#include <vector>

namespace Tessel::DataSystem {

// A channel's subscribers in the order they will be called.
template <class... Args> class HandlerList {
public:
    void Add(const Handler<Args...>& handler) { _handlers.push_back(handler); }

    // Removes the last entry equal to `handler`; nothing when there is none.
    void Remove(const Handler<Args...>& handler) {
        const auto last = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (last != _handlers.rend()) _handlers.erase(std::next(last).base());
    }

    // Calls the handlers as the list stood when the raise began: changes made by a handler take
    // effect from the next raise. A handler that throws ends the raise.
    void Raise(const Args&... args) const {
        const std::vector<Handler<Args...>> snapshot = _handlers;
        for (const Handler<Args...>& handler : snapshot) handler(args...);
    }

    std::vector<HandlerId> Ids() const { return {_handlers.begin(), _handlers.end()}; }

private:
    std::vector<Handler<Args...>> _handlers;
};

} // namespace Tessel::DataSystem
