// The preference file of a run that is not the child's app (a script, a screenshot, a content
// check, a bench): a fresh one in a folder of its own under the system's temporary directory,
// removed with this object, so such a run neither reads nor changes the child's preferences and
// takes no lock on them.
#pragma once

#include <filesystem>
#include <string>

namespace pipit {

class ScratchPreferences {
public:
    // Throws std::runtime_error when no temporary folder can be made.
    ScratchPreferences();
    ~ScratchPreferences();
    ScratchPreferences(const ScratchPreferences&) = delete;
    ScratchPreferences& operator=(const ScratchPreferences&) = delete;

    std::filesystem::path file() const { return dir_ / "preferences.json"; }

private:
    std::filesystem::path dir_;
};

}  // namespace pipit
