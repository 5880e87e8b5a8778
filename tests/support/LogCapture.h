#pragma once
// Captures what the game logger writes while it lives, for tests that assert on the log. The local
// backend and the HTTP worker log from their own threads, so every read takes the sink's lock.
#include <algorithm>
#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <string>
#include <vector>

#include "Platform/Log/Log.h"

namespace TestSupport {

class LogCapture {
public:
    LogCapture() : _sink(std::make_shared<Sink>()) { Platform::Log::Logger()->sinks().push_back(_sink); }
    ~LogCapture() {
        auto& sinks = Platform::Log::Logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(_sink->Mutex());
        return _sink->lines;
    }
    // How many captured lines contain `text`.
    std::ptrdiff_t Count(const std::string& text) const {
        const auto lines = Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    bool Contains(const std::string& text) const { return Count(text) > 0; }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        std::vector<std::string> lines;
        void sink_it_(const spdlog::details::log_msg& msg) override {
            lines.emplace_back(msg.payload.begin(), msg.payload.end());
        }
        void flush_() override {}
        std::mutex& Mutex() { return mutex_; }
    };
    std::shared_ptr<Sink> _sink;
};

} // namespace TestSupport
