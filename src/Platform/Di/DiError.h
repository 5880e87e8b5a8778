#pragma once
// The error the container and the signal bus raise: an unbound type, a cycle, a binding that cannot
// be made, an undeclared signal. The message always names the type (and id) concerned.
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

namespace Platform {

class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // A readable (demangled) name of a type, for messages.
    static std::string TypeName(std::type_index type);
    template <class T> static std::string TypeName() { return TypeName(std::type_index(typeid(T))); }
    // "'Type'" or "'Type' with id \"id\"".
    static std::string Describe(std::type_index type, std::string_view id);
};

} // namespace Platform
