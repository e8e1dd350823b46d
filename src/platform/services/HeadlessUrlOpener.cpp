#include "platform/services/HeadlessUrlOpener.h"

#include "platform/core/Engine.h"

namespace platform {

void HeadlessUrlOpener::open(const std::string& address) {
    opened_.push_back(address);
    if (engine_ && engine_->trace().enabled()) engine_->trace().emit("url", {{"address", address}});
}

}  // namespace platform
