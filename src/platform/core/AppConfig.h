// SPDX-License-Identifier: GPL-3.0-or-later
// content/app.json: the scene the app opens with, the prefabs that make the persistent objects at
// boot, the address settings (privacy policy, store pages) the app opens, and the keys that press
// a screen's buttons.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/PrefabRef.h"

namespace platform {

struct AppConfig {
    std::string launchScene;
    std::vector<PrefabRef> persistent;
    std::map<std::string, std::string> settings;
    // A key's name ("Left", "Right", "Space") and the operations whose button it presses: the first
    // one bound to a button the child could tap now.
    std::map<std::string, std::vector<std::string>> keys;

    // Returns an error text naming the file and the key; empty when loaded.
    std::string load(const std::filesystem::path& file);
    // The setting's value, or empty when there is none.
    std::string setting(const std::string& key) const;
};

}  // namespace platform
