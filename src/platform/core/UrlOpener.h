// Opening a page in the device's browser. Backends pass the address as one argument to the
// system's opener (never through a shell); the headless one only records it.
#pragma once

#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& address) = 0;
};

}  // namespace platform
