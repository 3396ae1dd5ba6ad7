#pragma once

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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity comparison, meaningful even after the object is gone.
    friend bool operator==(const Ref& a, const Ref& b) { return a._ptr == b._ptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }

    T* raw() const { return _ptr; }
    const std::shared_ptr<LifeToken>& token() const { return _token; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

} // namespace engine
