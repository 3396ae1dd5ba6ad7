/*
 * Keeps templates in a map by name and reports a repeated or unknown name through DebugCheck;
 * pointers from Find stay valid as the map grows, since its entries do not move.
 */
#include "platform/Template.h"

#include "platform/DebugCheck.h"

namespace engine {

void TemplateRegistry::Register(Template t) {
    if (_templates.contains(t.name)) {
        DebugCheck::Fail("template \"" + t.name + "\" is registered twice; the first one stays");
        return;
    }
    // The key is a separate copy, because t is moved into the value together with its own name.
    std::string name = t.name;
    _templates.emplace(std::move(name), std::move(t));
}

const Template* TemplateRegistry::Find(const std::string& name) const {
    const auto it = _templates.find(name);
    if (it != _templates.end()) return &it->second;
    DebugCheck::Fail("no template is registered as \"" + name + "\"");
    return nullptr;
}

std::set<std::string> TemplateRegistry::Names() const {
    std::set<std::string> names;
    for (const auto& [name, t] : _templates) names.insert(name);
    return names;
}

} // namespace engine
