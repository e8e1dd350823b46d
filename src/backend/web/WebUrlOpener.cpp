// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/web/WebUrlOpener.h"

#include <algorithm>
#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"

namespace platform {

bool WebUrlOpener::allows(const std::string& address) {
    const std::string scheme = "https://";
    if (address.size() <= scheme.size()) return false;
    std::string head = address.substr(0, scheme.size());
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head != scheme) return false;
    const char first = address[scheme.size()];
    if (first == '/' || first == '\\' || first == '.') return false;  // no host
    // Nothing that is not plain printable ASCII: no spaces, controls or quotes to break out with.
    return std::all_of(address.begin(), address.end(),
                       [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '"' && c != '\''; });
}

void WebUrlOpener::open(const std::string& address) {
    if (!allows(address)) {
        log_.warning("not opening '" + address + "': only https pages open in a new tab");
        return;
    }
    log_.info("opening " + address + " in a new tab");
#ifdef __EMSCRIPTEN__
    // noopener: the new tab gets no handle on the app's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
#endif
}

}  // namespace platform
