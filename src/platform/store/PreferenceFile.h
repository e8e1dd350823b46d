// SPDX-License-Identifier: GPL-3.0-or-later
// The preference file's bytes: {"version": 1, "values": {KEY: {"int": N} or {"text": "..."}}},
// integers within 32 bits. Anything else is refused whole, with a short reason.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PreferenceFile {
public:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value>;

    // Fills values from the bytes; returns what is wrong with them (at most a few hundred
    // characters, whatever the file holds), empty when nothing is.
    static std::string parse(std::string_view bytes, Values& values);

    // The bytes of a file holding these values; texts that are not UTF-8 are saved with U+FFFD.
    static std::string format(const Values& values);
};

}  // namespace platform
