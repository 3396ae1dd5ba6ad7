#pragma once

#include <functional>
#include <utility>
#include <vector>

// An authored event list: the calls the scene set up (a target, an operation, and either the raised
// value or a fixed argument bound into the call), raised in the order they were added.
template <class... Args> class EventList {
public:
    using Call = std::function<void(const Args&...)>;

    void AddListener(Call call) { _calls.push_back(std::move(call)); }
    size_t size() const { return _calls.size(); }

    // Works on a copy, so a call that adds calls neither moves the one running nor runs the new ones.
    void Invoke(const Args&... args) const {
        const std::vector<Call> calls = _calls;
        for (const Call& call : calls) call(args...);
    }

private:
    std::vector<Call> _calls;
};
