#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;
class Node;

// A loaded scene: a name, a build index and the root nodes it owns.
class Scene {
public:
    Scene(Application& app, std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    Node& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<Node>>& roots() const { return _roots; }
    std::vector<Node*> GetRootNodes() const;

private:
    friend class Node;
    friend class SceneGraph;

    Application& _app;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<Node>> _roots;
};

// How a scene is authored: its name, build index and the builder that creates its nodes.
struct SceneDefinition {
    std::string name;
    int buildIndex = 0;
    std::function<void(Scene&)> build;
};

} // namespace engine
