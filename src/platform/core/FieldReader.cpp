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

}  // namespace platform
