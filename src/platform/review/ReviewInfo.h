// The review information a store hands out for one in-app review flow: an opaque token that only
// the store itself understands.
#pragma once

#include <string>

namespace platform {

struct ReviewInfo {
    std::string token;
};

}  // namespace platform
