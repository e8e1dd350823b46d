// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/HeadlessUrlOpener.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

void HeadlessUrlOpener::open(const std::string& address) {
    opened_.push_back(address);
    // engine_ stays null until attach(), so an address opened before that is recorded but not
    // traced.
    if (engine_ && engine_->trace().enabled()) engine_->trace().emit("url", {{"address", address}});
}

bool HeadlessUrlOpener::canOpen(const std::string& address) {
    // Without a ':' the whole address is taken as the scheme. The comparison with refused schemes
    // is case-sensitive.
    const std::string scheme = address.substr(0, address.find(':'));
    return std::find(refused_.begin(), refused_.end(), scheme) == refused_.end();
}

}  // namespace platform
