// SPDX-License-Identifier: GPL-3.0-or-later
// Opens nothing: records each address asked for and shows it in the trace, for the harness and tests.
// Every scheme counts as openable unless a test says it has no handler.
#pragma once

#include <string>
#include <vector>

#include "platform/core/UrlOpener.h"

namespace platform {

class Engine;

class HeadlessUrlOpener : public UrlOpener {
public:
    // The engine whose trace shows the addresses (it is made after its services).
    void attach(Engine& engine) { engine_ = &engine; }
    void open(const std::string& address) override;
    bool canOpen(const std::string& address) override;
    const std::vector<std::string>& opened() const { return opened_; }
    // From now on, addresses of this scheme ("market") have nothing to open them.
    void refuseScheme(const std::string& scheme) { refused_.push_back(scheme); }

private:
    Engine* engine_ = nullptr;
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace platform
