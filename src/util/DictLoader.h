#pragma once

#include "platform/Log.h"
#include "util/Pair.h"

#include <map>
#include <vector>

namespace Tessel::Utils {

// A dictionary filled from an authored array of pairs; keys are unique, so a repeated key keeps its
// first value.
template <class T1, class T2> class DictLoader : public std::map<T1, T2> {
public:
    // `pairsList` may be none (no authored array), which leaves the dictionary empty.
    void Load(const std::vector<Pair<T1, T2>>* pairsList);
};

template <class T1, class T2> void DictLoader<T1, T2>::Load(const std::vector<Pair<T1, T2>>* pairsList) {
    this->clear();
    if (!pairsList) return;
    for (const Pair<T1, T2>& pair : *pairsList) {
        if (this->contains(pair.Key)) {
            engine::Log::Error("Same key exists! - Check collection");
            continue;
        }
        this->emplace(pair.Key, pair.Value);
    }
}

} // namespace Tessel::Utils
