/*
 * Records each non-fatal exception and log line in three places: the program log, a JSON-lines
 * file and an in-memory list. An exception held by pointer is rethrown to get at the object, then
 * takes the same route as one passed by reference.
 */
#include "Platform/Firebase/Crashlytics.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "Platform/Log/Log.h"

namespace Platform::Firebase {

namespace {

// The type's name as written in the source ("std::runtime_error"), the compiler's own when it cannot
// be read back.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer has to go back through free.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

} // namespace

void Crashlytics::RecordException(const std::exception& error) {
    Log::Error("Non-fatal exception: {}", error.what());
    // typeid on the reference gives the class of the object thrown, not std::exception.
    _file.Append({{"exception", TypeName(typeid(error))}, {"message", error.what()}});
    _exceptions.emplace_back(error.what());
}

void Crashlytics::RecordException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        RecordException(e);
    } catch (...) {
        RecordException(std::runtime_error("unknown exception"));
    }
}

void Crashlytics::Log(const std::string& line) {
    Platform::Log::Info("Crash log: {}", line);
    _file.Append({{"log", line}});
    _lines.push_back(line);
}

} // namespace Platform::Firebase
