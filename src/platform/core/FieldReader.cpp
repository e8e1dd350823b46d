// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/FieldReader.h"

namespace platform {

std::string FieldReader::fieldPath() const {
    std::string out;
    for (const auto& segment : path_) {
        if (!out.empty() && segment.front() != '[') out += '.';
        out += segment;
    }
    return out;
}

void FieldReader::pushIndex(size_t index) {
    // Appended piece by piece: GCC 12 at -O2 wrongly reports an overlapping copy (-Wrestrict)
    // inside std::string when a literal is prepended to a temporary ("[" + text).
    std::string segment = "[";
    segment += std::to_string(index);
    segment += ']';
    push(std::move(segment));
}

}  // namespace platform
