#pragma once

#include <memory>
#include <string>

namespace engine {

// Shared with every Ref to the object, so a reference can tell that its object is gone
// without ever touching the freed memory.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    explicit Object(std::string name = {});
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // True from the moment removal is requested, not only once it is done.
    bool IsDestroyed() const { return !_token->alive; }
    void MarkDestroyed() { _token->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }

private:
    std::string _name;
    std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
};

} // namespace engine
