#pragma once

#include <functional>
#include <vector>

namespace engine {

// A scene load in the background. While activation is not allowed, progress stops at 0.9 and
// the load never reports done.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        _completed.push_back(std::move(callback));
    }

private:
    friend class SceneManager;

    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
    int buildIndex = -1;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

} // namespace engine
