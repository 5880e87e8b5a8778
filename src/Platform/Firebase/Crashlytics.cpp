#include "Platform/Firebase/Crashlytics.h"

#include <typeinfo>

#include "Platform/Log/Log.h"

namespace Platform::Firebase {

void Crashlytics::RecordException(const std::exception& error) {
    Log::Error("Non-fatal exception: {}", error.what());
    _file.Append({{"exception", typeid(error).name()}, {"message", error.what()}});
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
