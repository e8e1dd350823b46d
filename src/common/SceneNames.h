// The scene names that more than one app folder uses: exact, case-sensitive.
#pragma once

namespace pipit::scenes {

inline constexpr const char* kMainMenu = "MainMenu";

}  // namespace pipit::scenes
