#include "Platform/Time/CalendarSource.h"

namespace Platform {

namespace {
thread_local CalendarSource* current = nullptr;
} // namespace

CalendarSource::CalendarSource(Now now) : _now(std::move(now)), _previous(current) {
    current = this;
}

CalendarSource::~CalendarSource() {
    // Unlinks itself even when a newer source is still alive.
    if (current == this) {
        current = _previous;
        return;
    }
    for (CalendarSource* s = current; s; s = s->_previous)
        if (s->_previous == this) {
            s->_previous = _previous;
            break;
        }
}

std::chrono::system_clock::time_point CalendarSource::CurrentNow() {
    return current ? current->_now() : std::chrono::system_clock::now();
}

} // namespace Platform
