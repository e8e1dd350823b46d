#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, const std::string& text) {
    // Copy so that a sink may add or remove sinks while being called.
    auto sinks = sinks_;
    for (auto& entry : sinks) entry.sink(level, text);
}

int Log::addSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace platform
