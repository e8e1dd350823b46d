/*
 * Makes a uniquely named folder on construction and deletes it with everything in it on
 * destruction.
 */
#include "app/ScratchPreferences.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pipit {

ScratchPreferences::ScratchPreferences() {
    std::error_code ec;
    std::string name = (std::filesystem::temp_directory_path(ec) / "pipit-prefs-XXXXXX").string();
    if (ec) name = "/tmp/pipit-prefs-XXXXXX";
    // mkdtemp writes the unique suffix over the Xs in name itself, so dir_ is set only afterwards.
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder for the preferences (" + name + "): " +
                                 std::strerror(errno));
    dir_ = name;
}

ScratchPreferences::~ScratchPreferences() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace pipit
