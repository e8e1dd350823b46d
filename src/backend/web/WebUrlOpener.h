// SPDX-License-Identifier: GPL-3.0-or-later
// Opens an address in a new browser tab, the page's counterpart of the desktop's opener. Only
// https addresses with a host are opened: the app needs no other scheme a browser could take, and
// a tab must never run a script address. The grown-up check before it stays the app's own.
#pragma once

#include <string>

#include "platform/core/UrlOpener.h"

namespace platform {

class Log;

class WebUrlOpener : public UrlOpener {
public:
    explicit WebUrlOpener(Log& log) : log_(log) {}
    void open(const std::string& address) override;
    bool canOpen(const std::string& address) override { return allows(address); }

    static bool allows(const std::string& address);

private:
    Log& log_;
};

}  // namespace platform
