/*
 * Builds the type and id text for error messages, using the raw type name when demangling fails.
 */
#include "Platform/Di/DiError.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Platform {

std::string DiError::TypeName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the unique_ptr must release it with
    // std::free rather than delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string DiError::Describe(std::type_index type, std::string_view id) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + std::string in Release.
    std::string text(1, '\'');
    text += TypeName(type);
    text += '\'';
    if (!id.empty()) {
        text += " with id \"";
        text += id;
        text += '"';
    }
    return text;
}

} // namespace Platform
