// SPDX-License-Identifier: GPL-3.0-or-later
// Opens an address (a web page, a store page) with the desktop's opener (xdg-open), passing it as
// one argument to the program (no shell), and only when its scheme is one the app needs. The
// opener is never waited for: it is reaped once it has ended, at the next open or when asked.
// Whether the desktop has something for a scheme is asked of xdg-mime ("x-scheme-handler/market",
// answered at once); an https address counts as openable wherever the opener is, since it falls
// back to a browser.
#pragma once

#include <string>
#include <vector>

#include "platform/core/UrlOpener.h"

namespace platform {

class ChildProcess;
class Log;

class SystemUrlOpener : public UrlOpener {
public:
    // `schemes` in lower case, such as schemesFor() gives.
    SystemUrlOpener(Log& log, std::vector<std::string> schemes, std::string program = "xdg-open");
    ~SystemUrlOpener() override;
    void open(const std::string& address) override;
    bool canOpen(const std::string& address) override;

    // An allowed scheme, then something to open ("https://" and a host for https), and nothing
    // the opener could take for an option, a second argument or a file.
    bool allows(const std::string& address) const;

    // Reaps the openers that have ended; returns how many are still running.
    size_t reap();

    // The store app's scheme, the only one opened besides https.
    static constexpr const char* kStoreScheme = "market";
    // The schemes the app needs: https, and the store app's scheme when the store page's address
    // uses it.
    static std::vector<std::string> schemesFor(const std::string& storePageAddress);

private:
    Log& log_;
    std::vector<std::string> schemes_;
    std::string program_;
    std::vector<ChildProcess> running_;
};

}  // namespace platform
