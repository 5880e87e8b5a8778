#pragma once
// Random identifiers of letters and digits, like the ids the hosted services hand out.
#include <string>

namespace Platform::Firebase {

std::string RandomId(std::size_t length);

} // namespace Platform::Firebase
