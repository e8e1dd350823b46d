// The scene tests run the real scenes, which need what the content build makes (pictures, voice
// clips, the banks' prefabs). Without it they fail and say how to get it: a suite that skipped in
// silence would pass on a machine where it proved nothing.
//   ASSERT_TRUE(contentBuilt()) << contentBuildMissing();
#pragma once

#include <filesystem>
#include <string>

namespace platform::testing {

inline bool contentBuilt() { return std::filesystem::exists(std::filesystem::path(PIPIT_ASSETS_DIR) / "manifest.json"); }

inline std::string contentBuildMissing() {
    return std::string("the content build has not run: there is no ") + PIPIT_ASSETS_DIR +
           "/manifest.json (build the content target first)";
}

}  // namespace platform::testing
