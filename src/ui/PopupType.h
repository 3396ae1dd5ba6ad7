#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace tessel {

// Names one popup class: compared by class, printed as the class's full name with its namespace.
class PopupType {
public:
    template <class T> static PopupType Of() { return PopupType(typeid(T)); }
    static PopupType OfObject(const auto& object) { return PopupType(typeid(object)); }

    const std::string& FullName() const { return _fullName; }

    friend bool operator==(const PopupType& a, const PopupType& b) { return a._type == b._type; }
    friend bool operator<(const PopupType& a, const PopupType& b) { return a._type < b._type; }

private:
    explicit PopupType(const std::type_info& type);

    std::type_index _type;
    std::string _fullName;
};

} // namespace tessel
