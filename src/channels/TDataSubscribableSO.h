#pragma once

#include "channels/TSubscribableSO.h"

namespace Tessel::DataSystem {

// A channel that holds a value of type T and raises itself with it on every Set, also when the
// value does not change. The value lives in memory only.
template <class T> class TDataSubscribableSO : public TSubscribableSO<T> {
public:
    // Authored.
    bool _initializeOnLoad = false;
    T _initialValue{};

    const T& Value() const { return _value; }
    void Set(T newValue) {
        _value = newValue;
        this->Invoke(std::move(newValue));
    }

    using TSubscribableSO<T>::Invoke;
    int _editorInvokerLevel() const override { return 4; }
    virtual void Invoke() { this->Invoke(_value); }
    void OnEditorChange() override { this->Invoke(_value); }
    // Called when the asset is loaded.
    virtual void OnEnable() { Init(); }
    // Resets the value without raising.
    virtual void Init() {
        if (_initializeOnLoad) _value = _initialValue;
    }
    void EditorDebugInvoke() override { Set(this->_editorDebugValue); }

protected:
    // `loadedValue` is the value the asset was authored with.
    TDataSubscribableSO(std::string name, T loadedValue)
        : TSubscribableSO<T>(std::move(name)), _value(std::move(loadedValue)) {}

private:
    T _value;
};

} // namespace Tessel::DataSystem
