#pragma once
// The time source of the frame loop: real in the window, manual in tests.
#include <chrono>

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() const = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

} // namespace Platform
