/*
 * Keeps a per-thread stack of clocks linked through _previous: constructing a source makes it the
 * thread's current one, destroying it unlinks it, and CurrentNow asks the innermost.
 */
#include "Platform/Time/CalendarSource.h"

#include "Platform/Tasks/ThreadChain.h"

namespace Platform {

namespace {
thread_local CalendarSource* current = nullptr;
} // namespace

CalendarSource::CalendarSource(Now now) : _now(std::move(now)), _previous(current) {
    current = this;
}

CalendarSource::~CalendarSource() {
    Detail::Unlink(current, this, &CalendarSource::_previous);
}

std::chrono::system_clock::time_point CalendarSource::CurrentNow() {
    return current ? current->_now() : std::chrono::system_clock::now();
}

} // namespace Platform
