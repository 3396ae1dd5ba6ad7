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

// Templates by name. Content names its templates in code, so a second registration of a name or a
// lookup of a name nobody registered is a fault of the program (see DebugCheck); data that names
// templates is checked with `Contains` when it is read.
class TemplateRegistry {
public:
    // A second template of the same name is refused; the first stays.
    void Register(Template t);
    const Template* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return _templates.contains(name); }
    std::set<std::string> Names() const;

private:
    std::map<std::string, Template> _templates;
};

} // namespace engine
