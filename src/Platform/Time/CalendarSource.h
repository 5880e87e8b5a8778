#pragma once
// Where "now" on the calendar comes from: DateTime::UtcNow reads the innermost live source of this
// thread, or the system clock when there is none. A frame loop installs its own clock's (the runtime
// does), so the game's now is real in the window and manual in tests, which can move it days ahead.
#include <chrono>
#include <functional>

namespace Platform {

class CalendarSource {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    explicit CalendarSource(Now now);
    ~CalendarSource();
    CalendarSource(const CalendarSource&) = delete;
    CalendarSource& operator=(const CalendarSource&) = delete;

    static std::chrono::system_clock::time_point CurrentNow();

private:
    Now _now;
    CalendarSource* _previous;
};

} // namespace Platform
