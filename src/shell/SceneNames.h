// The scene vocabulary: exact, case-sensitive names that the code loads and the scenes are filed
// under. Each menu button's operation is named after the scene it loads.
#pragma once

#include <array>
#include <string_view>

#include "common/SceneNames.h"

namespace pipit::scenes {

inline constexpr std::array<const char*, 7> kSubMenus = {
    "Alphabet_SubMenu", "Numbers_SubMenu", "Food_SubMenu",    "House_SubMenu",
    "Calendar_SubMenu", "Body_SubMenu",    "Animals_SubMenu",
};

inline constexpr std::array<const char*, 40> kActivities = {
    "Vegetables", "Fruits",       "Breakfast",    "Food",          // Food_SubMenu
    "Kitchen",    "LivingRoom",   "Bathroom",     "RoomToRoom",    // House_SubMenu
    "Days",       "Months",       "Seasons",                       // Calendar_SubMenu
    "YourBody",   "Senses",       "WhatYouCanDo",                  // Body_SubMenu
    "Pets",       "Farm",         "Forest",       "Ocean",  "Zoo",  // Animals_SubMenu
    "Jobs",       "Clothes",      "Actions",      "Colors", "Opposites", "Outside",
    "Prepositions", "Shapes",     "Vehicles",     "Toys",   "Feelings",  // MainMenu
    "Alphabet",   "AlphabetFlashcards", "AlphabetPictures", "AlphabetQuiz", "AlphabetTracing",
    "Numbers",    "Counting",     "NumbersQuiz",  "NumbersGame", "NumbersTracing",
};

// Every submenu's name ends with this, and no other scene's does.
inline constexpr std::string_view kSubMenuSuffix = "SubMenu";

inline bool isSubMenu(std::string_view name) {
    return name.size() >= kSubMenuSuffix.size() && name.substr(name.size() - kSubMenuSuffix.size()) == kSubMenuSuffix;
}

}  // namespace pipit::scenes
