#pragma once
// Stand-in for the analytics service: events with parameters, written as JSON lines and kept for tests.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Firebase/JsonLinesFile.h"

namespace Platform::Firebase {

struct Parameter {
    using Value = std::variant<std::monostate, std::string, std::int64_t, double>;
    std::string name;
    Value value; // monostate: a parameter without a value
};

struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
};

class Analytics {
public:
    explicit Analytics(std::filesystem::path file = {}) : _file(std::move(file)) {}

    void LogEvent(const std::string& name, std::vector<Parameter> parameters = {});
    void SetUserId(const std::string& userId);

    // Test surface.
    const std::vector<LoggedEvent>& Events() const { return _events; }
    const std::string& UserId() const { return _userId; }

private:
    JsonLinesFile _file;
    std::vector<LoggedEvent> _events;
    std::string _userId;
};

} // namespace Platform::Firebase
