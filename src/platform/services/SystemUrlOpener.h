// Opens an address (a web page, a store page) with the desktop's xdg-open, passing it as one
// argument to the program (no shell), and only when it is a plain URL with a scheme. Whether the
// desktop has something for the scheme is asked of xdg-mime ("x-scheme-handler/market"); a web
// address counts as openable wherever xdg-open is, since it falls back to a browser.
#pragma once

#include "platform/core/UrlOpener.h"

namespace platform {

class Log;

class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(Log& log) : log_(log) {}
    void open(const std::string& address) override;
    bool canOpen(const std::string& address) override;

    // A scheme ("https:", "market:") then no spaces or control characters: nothing xdg-open could
    // take for an option or a second argument.
    static bool isOpenable(const std::string& address);

private:
    Log& log_;
};

}  // namespace platform
