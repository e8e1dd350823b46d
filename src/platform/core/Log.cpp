// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace platform {

// Names log levels and passes each line to the attached sinks, or keeps it while the log is held.
// Up to kMaxHeldLines lines are kept and later ones are only counted; release sends the kept lines
// in order, then one warning with that count.
const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, const std::string& text) {
    if (!held_) {
        deliver(level, text);
    } else if (heldLines_.size() < kMaxHeldLines) {
        heldLines_.push_back({level, text});
    } else {
        ++droppedLines_;
    }
}

void Log::release() {
    if (!held_) return;
    // Cleared before delivery, so a line a sink writes meanwhile goes straight out instead of
    // being held.
    held_ = false;
    auto lines = std::move(heldLines_);
    heldLines_.clear();
    for (const auto& line : lines) deliver(line.level, line.text);
    if (droppedLines_ > 0)
        deliver(LogLevel::Warning, std::to_string(droppedLines_) + " more lines at start-up were left out");
    droppedLines_ = 0;
}

void Log::deliver(LogLevel level, const std::string& text) {
    // Copy so that a sink may add or remove sinks while being called.
    auto sinks = sinks_;
    for (auto& entry : sinks) entry.sink(level, text);
}

int Log::addSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    // Ids count up and are not reused after a removal.
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace platform
