// SPDX-License-Identifier: GPL-3.0-or-later
// A platform log that keeps its error lines, so a test can check what the store reported.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform::testing {

class ErrorRecorder {
public:
    ErrorRecorder() {
        log_.addSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors_.push_back(text);
        });
    }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    Log& log() { return log_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    Log log_;
    std::vector<std::string> errors_;
};

}  // namespace platform::testing
