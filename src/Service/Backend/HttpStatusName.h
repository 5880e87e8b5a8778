#pragma once
// The standard name of an HTTP status in PascalCase ("NotFound" for 404), or its decimal number when it
// has none. Backend error messages quote it.
#include <string>

std::string HttpStatusName(int status);
