#pragma once
// The time source of the frame loop: real in the window, manual in tests. It also gives the calendar
// time that DateTime::UtcNow reads while its runtime lives.
#include <atomic>
#include <chrono>

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() const = 0;
    virtual std::chrono::system_clock::time_point CalendarNow() const = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    std::chrono::system_clock::time_point CalendarNow() const override {
        return std::chrono::system_clock::now();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Starts its calendar at the real time it was made (or the one set); Advance moves both together.
// Other threads may read it while the frame loop's thread moves it (a test's in-process server).
class ManualClock final : public Clock {
public:
    double Now() const override { return _now.load(); }
    std::chrono::system_clock::time_point CalendarNow() const override {
        return std::chrono::system_clock::time_point(
                   std::chrono::system_clock::duration(_calendarStart.load())) +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(_now.load()));
    }
    void Advance(double seconds) { _now.store(_now.load() + seconds); }
    // Makes CalendarNow read `time` at this moment.
    void SetCalendarNow(std::chrono::system_clock::time_point time) {
        const auto start = time - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                      std::chrono::duration<double>(_now.load()));
        _calendarStart.store(start.time_since_epoch().count());
    }

private:
    std::atomic<double> _now = 0;
    std::atomic<std::chrono::system_clock::rep> _calendarStart =
        std::chrono::system_clock::now().time_since_epoch().count();
};

} // namespace Platform
