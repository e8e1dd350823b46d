// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a page in the device's browser. Backends pass the address as one argument to the
// system's opener (never through a shell); the headless one only records it.
#pragma once

#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& address) = 0;
    // Whether something on this machine takes the address's scheme (a store's "market:" may have
    // nothing on a desktop), so the app can say so rather than fail in silence.
    virtual bool canOpen(const std::string& address) = 0;
};

}  // namespace platform
