// SPDX-License-Identifier: GPL-3.0-or-later
// The preference file's bytes, as a damaged or hostile file would hold them. Whatever they are,
// parsing ends with values or a short reason; values written back read back the same.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/store/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::PreferenceFile;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PreferenceFile::Values values;
    const std::string problem = PreferenceFile::parse(bytes, values);
    if (!problem.empty()) {
        FUZZ_CHECK(problem.size() < 400);
        return 0;
    }
    const std::string written = PreferenceFile::format(values);
    PreferenceFile::Values again;
    FUZZ_CHECK(PreferenceFile::parse(written, again).empty());
    // Texts that were not UTF-8 come back with U+FFFD; everything else comes back as it was.
    FUZZ_CHECK(again.size() == values.size());
    FUZZ_CHECK(PreferenceFile::format(again) == written);
    return 0;
}
