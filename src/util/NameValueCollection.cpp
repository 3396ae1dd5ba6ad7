/*
 * Keeps names and their values in a plain list searched from the front, which preserves the order
 * of first use.
 */
#include "util/NameValueCollection.h"

void NameValueCollection::Add(std::string name, std::string value) {
    for (auto& [entryName, values] : _entries) {
        // A repeated name gains another value instead of a second entry, so Count and Keys see
        // each name once. Names are matched with case.
        if (entryName == name) {
            values.push_back(std::move(value));
            return;
        }
    }
    _entries.emplace_back(std::move(name), std::vector<std::string>{std::move(value)});
}

std::vector<std::string> NameValueCollection::GetValues(std::string_view name) const {
    for (const auto& [entryName, values] : _entries)
        if (entryName == name) return values;
    return {};
}

std::vector<std::string> NameValueCollection::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
}
