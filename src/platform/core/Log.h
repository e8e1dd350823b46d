// SPDX-License-Identifier: GPL-3.0-or-later
// The platform log: plain text lines with a level, fanned out to sinks (stderr, the trace, tests).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void info(const std::string& text) { write(LogLevel::Info, text); }
    void warning(const std::string& text) { write(LogLevel::Warning, text); }
    void error(const std::string& text) { write(LogLevel::Error, text); }
    void write(LogLevel level, const std::string& text);

    // Returns an id usable with removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

    // While held, lines are kept instead of written; release writes them, in order, to the sinks
    // attached by then. A run holds its log until its outputs (stderr, the trace) are attached,
    // so what goes wrong while it is being set up is not lost.
    void hold() { held_ = true; }
    void release();

private:
    struct Entry {
        int id;
        Sink sink;
    };
    struct Line {
        LogLevel level;
        std::string text;
    };
    static constexpr size_t kMaxHeldLines = 1000;

    void deliver(LogLevel level, const std::string& text);

    std::vector<Entry> sinks_;
    int nextId_ = 1;
    bool held_ = false;
    std::vector<Line> heldLines_;
    size_t droppedLines_ = 0;
};

}  // namespace platform
