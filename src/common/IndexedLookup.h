// SPDX-License-Identifier: GPL-3.0-or-later
// Lookups by position into an authored array or a bank's records: an index outside the array is a
// fault of the content or of a counter, so it shows or plays nothing and logs one error that names
// the component, the array and the index, instead of reading past the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace pipit {

template <class T>
const T* entryAt(const platform::Component& owner, const std::vector<T>& array, const char* arrayName, int64_t index) {
    if (index >= 0 && static_cast<uint64_t>(index) < array.size()) return &array[static_cast<size_t>(index)];
    owner.engine().log().error(owner.className() + ": " + arrayName + " has no entry " + std::to_string(index) +
                               " (it holds " + std::to_string(array.size()) + ")");
    return nullptr;
}

}  // namespace pipit
