/*
 * Stores the name and, on destruction, marks the shared token dead for its remaining holders.
 */
#include "platform/Object.h"

namespace engine {

Object::Object(std::string name) : _name(std::move(name)) {}

Object::~Object() {
    _token->alive = false;
}

} // namespace engine
