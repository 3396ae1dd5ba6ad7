#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {

class Node;

// A named builder of a node hierarchy. The builder fills the root node it is given; the root
// takes the template's name.
struct Template {
    std::string name;
    std::function<void(Node& root)> build;
};

class TemplateRegistry {
public:
    void Register(Template t) { _templates[t.name] = std::move(t); }
    const Template* Find(const std::string& name) const {
        const auto it = _templates.find(name);
        return it == _templates.end() ? nullptr : &it->second;
    }
    bool Contains(const std::string& name) const { return _templates.contains(name); }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& [name, t] : _templates) names.insert(name);
        return names;
    }

private:
    std::map<std::string, Template> _templates;
};

} // namespace engine
