// Opens a web page in the desktop's browser with xdg-open, passing the address as one argument to
// the program (no shell), and only for http and https addresses.
#pragma once

#include "platform/services/UrlOpener.h"

namespace platform {

class Log;

class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(Log& log) : log_(log) {}
    void open(const std::string& address) override;

    // Whether an address is one this opener hands to the browser.
    static bool isWebAddress(const std::string& address);

private:
    Log& log_;
};

}  // namespace platform
