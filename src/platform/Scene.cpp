/*
 * Holds one scene's root nodes by unique_ptr, so a reference from CreateRoot stays good as the
 * list grows. GetRootNodes leaves out roots that are destroyed but not yet removed.
 */
#include "platform/Scene.h"

#include "platform/Node.h"

namespace engine {

Scene::Scene(Application& app, std::string name, int buildIndex)
    : _app(app), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

Node& Scene::CreateRoot(std::string name) {
    _roots.push_back(std::make_unique<Node>(_app, *this, std::move(name)));
    return *_roots.back();
}

std::vector<Node*> Scene::GetRootNodes() const {
    std::vector<Node*> out;
    for (const auto& r : _roots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

} // namespace engine
