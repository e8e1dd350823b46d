// The scene names that more than one app folder uses: exact, case-sensitive.
#pragma once

namespace pipit::scenes {

inline constexpr const char* kMainMenu = "MainMenu";
// Where the alphabet and the number screens go home to.
inline constexpr const char* kAlphabetSubMenu = "Alphabet_SubMenu";
inline constexpr const char* kNumbersSubMenu = "Numbers_SubMenu";
// The grown-ups' corner, behind the grown-up check, and the break a play-time limit brings.
inline constexpr const char* kGrownUps = "GrownUps";
inline constexpr const char* kBreak = "Break";

}  // namespace pipit::scenes
