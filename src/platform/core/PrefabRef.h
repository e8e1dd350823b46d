// SPDX-License-Identifier: GPL-3.0-or-later
// A field naming an object template (prefab) that a component instantiates at run time.
#pragma once

#include <string>

namespace platform {

struct PrefabRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

}  // namespace platform
