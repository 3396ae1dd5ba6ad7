#pragma once

#include "platform/DebugCheck.h"
#include "platform/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

// A weak reference to an engine object. It reads as absent once the object is destroyed,
// including while its removal is still pending at the end of the frame.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object), _token(object ? object->lifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _ptr(other.raw()), _token(other.token()) {}

    T* get() const { return (_token && _token->alive) ? _ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity by life token, meaningful after the object is gone, and never confused with a later
    // object that happens to take the freed address.
    friend bool operator==(const Ref& a, const Ref& b) { return a._token == b._token; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    bool Refers(const T& object) const { return _token && _token == object.lifeToken(); }

    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }

    T* raw() const { return _ptr; }
    const std::shared_ptr<LifeToken>& token() const { return _token; }

private:
    T* Checked() const {
        T* object = get();
        if constexpr (DebugCheck::kEnabled)
            if (!object) DebugCheck::Fail("an absent object is used through a Ref");
        return object;
    }

    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

} // namespace engine
