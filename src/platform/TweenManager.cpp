/*
 * Advances the owned tweens and sweeps out the finished ones at the end of each Update. Add puts a
 * tween in a waiting list that Update merges after its loop, so its first Advance comes with the
 * following Update. Adopt and the kill calls leave their entries in place, which keeps the loop's
 * indices valid.
 */
#include "platform/TweenManager.h"

#include <algorithm>

namespace engine {

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    _added.push_back(std::move(tween));
    return *_added.back();
}

Sequence& TweenManager::CreateSequence() {
    return static_cast<Sequence&>(Add(std::make_unique<Sequence>(*this)));
}

std::unique_ptr<Tween> TweenManager::Adopt(Tween& tween) {
    for (auto* list : {&_added, &_tweens}) {
        for (auto& t : *list) {
            if (t.get() != &tween) continue;
            auto owned = std::move(t);
            // The slot is left empty and swept at the end of the update.
            return owned;
        }
    }
    // Reached when neither list holds the tween, for instance because it was adopted before.
    return nullptr;
}

void TweenManager::Update(float dt) {
    _updating = true;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Tween* t = _tweens[i].get();
        if (!t || t->IsComplete()) continue;
        if (t->TargetLost()) {
            // Killed without completing, so the completion callback does not run.
            t->Kill();
            continue;
        }
        t->Advance(dt);
    }
    _updating = false;
    std::erase_if(_tweens, [](const auto& t) { return !t || t->IsComplete(); });
    // Only adopted slots are dropped here; a waiting tween that was already killed moves over and
    // is erased by the next Update.
    std::erase_if(_added, [](const auto& t) { return !t; });
    for (auto& t : _added) _tweens.push_back(std::move(t));
    _added.clear();
}

void TweenManager::KillTweensOf(const Node& target, bool complete) {
    for (auto* list : {&_added, &_tweens})
        for (auto& t : *list)
            if (t && t->target() == &target) t->Kill(complete);
}

} // namespace engine
