// Opens nothing: records each address asked for and shows it in the trace, for the harness and tests.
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
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Engine* engine_ = nullptr;
    std::vector<std::string> opened_;
};

}  // namespace platform
