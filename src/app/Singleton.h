#pragma once

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Ref.h"

namespace tessel {

// One reachable object per class, found by class. The first object registers; later ones are
// reported and left in their scene as ordinary components.
template <class T> class Singleton : public engine::Component {
public:
    static T* Instance() { return _instance.get(); }
    static bool IsInitialized() { return static_cast<bool>(_instance); }

protected:
    void Awake() override {
        if (_instance) {
            engine::Log::Error("Trying to instantiate a second instance of singleton class " + ClassName());
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        if (_instance.Refers(static_cast<T&>(*this))) _instance.Reset();
    }

private:
    static inline engine::Ref<T> _instance;
};

} // namespace tessel
