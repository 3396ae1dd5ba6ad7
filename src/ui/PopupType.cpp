/*
 * Works out a class's readable name once, at construction, so FullName only returns a stored
 * string.
 */
#include "ui/PopupType.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace tessel {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

} // namespace

PopupType::PopupType(const std::type_info& type) : _type(type), _fullName(Demangle(type.name())) {}

} // namespace tessel
