#pragma once
// Puts the process in a fixed local time zone for the life of the object and then restores the one
// it had, so a test of local-time handling means the same on a machine in any zone, UTC included.
// A POSIX rule keeps it independent of installed zone data.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace TestSupport {

class LocalZone {
public:
    // Central European time: +01:00 in winter, +02:00 from the last Sunday of March to the last
    // Sunday of October.
    static constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

    explicit LocalZone(const char* rule = CentralEurope) {
        if (const char* tz = std::getenv("TZ")) _saved = tz;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~LocalZone() {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> _saved;
};

} // namespace TestSupport
