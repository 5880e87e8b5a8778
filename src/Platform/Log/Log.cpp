/*
 * Creates the shared logger on first use, or adopts one already registered under its name with its
 * level left alone.
 */
#include "Platform/Log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace Platform::Log {

std::shared_ptr<spdlog::logger> Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto existing = spdlog::get("game");
        if (existing) return existing;
        auto created = spdlog::stderr_color_mt("game");
        created->set_level(spdlog::level::info);
        return created;
    }();
    return logger;
}

std::string Describe(std::exception_ptr error) {
    try {
        // Rethrowing gives access to the exception's type; error must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

} // namespace Platform::Log
