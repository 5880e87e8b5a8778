#pragma once
// The game's debug log: one spdlog logger named "game" that every part writes to.
#include <exception>
#include <memory>
#include <spdlog/spdlog.h>
#include <string>

namespace Platform::Log {

std::shared_ptr<spdlog::logger> Logger();
// The message of a caught failure, for a log line: what() of a std::exception, else a fixed text.
std::string Describe(std::exception_ptr error);

template <class... Args> void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger()->debug(fmt, std::forward<Args>(args)...);
}
template <class... Args> void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger()->info(fmt, std::forward<Args>(args)...);
}
template <class... Args> void Warning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger()->warn(fmt, std::forward<Args>(args)...);
}
template <class... Args> void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Logger()->error(fmt, std::forward<Args>(args)...);
}

} // namespace Platform::Log
