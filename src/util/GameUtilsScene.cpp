#include "platform/Application.h"
#include "util/GameUtils.h"

engine::Node* GameUtils::find(const engine::Node& obj, std::string_view name, bool /*recursively*/) {
    // Every direct child is compared before any subtree is searched.
    for (const auto& child : obj.children())
        if (child->name() == name) return child.get();
    for (const auto& child : obj.children())
        if (engine::Node* found = find(*child, name, true)) return found;
    return nullptr;
}

std::vector<engine::Node*> GameUtils::ActiveSceneRoots(engine::Application& app) {
    return app.scenes().GetActiveScene().GetRootNodes();
}
