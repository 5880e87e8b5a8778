#pragma once
// Stand-in for the crash reporter: non-fatal exceptions and log lines, to a JSON-lines file and the log.
#include <exception>
#include <string>
#include <vector>

#include "Platform/Firebase/JsonLinesFile.h"

namespace Platform::Firebase {

class Crashlytics {
public:
    explicit Crashlytics(std::filesystem::path file = {}) : _file(std::move(file)) {}

    void RecordException(const std::exception& error);
    void RecordException(std::exception_ptr error);
    void Log(const std::string& line);

    // Test surface: the messages of the recorded exceptions, in order.
    const std::vector<std::string>& Exceptions() const { return _exceptions; }
    const std::vector<std::string>& LogLines() const { return _lines; }

private:
    JsonLinesFile _file;
    std::vector<std::string> _exceptions;
    std::vector<std::string> _lines;
};

} // namespace Platform::Firebase
