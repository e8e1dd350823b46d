// SPDX-License-Identifier: GPL-3.0-or-later
// What every alphabet screen reaches by name: its frame on "UIMngr", the alphabet bank, the
// pictures and bounces of the objects it finds by name, and the letters' texts.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace platform {
class Component;
class Engine;
class FieldReader;
class Image;
}  // namespace platform

namespace pipit {

class UIManager_v2;

class AlphabetScreen {
public:
    static constexpr int kLetters = 26;
    static constexpr const char* kFrameObject = "UIMngr";
    static constexpr const char* kBounceClip = "LetterSelectAnimation 2";

    // "A" ... "Z".
    static std::vector<std::string> capitals();
    // "A" ... "Z", then "a" ... "z".
    static std::vector<std::string> capitalsThenSmall();
    // "A" for index 0, "Z" for 25: the letter's own text and its sound name.
    static std::string capital(int index);

    // The frame on "UIMngr", or null.
    static UIManager_v2* frame(const platform::Engine& engine);
    // Plays a sound of the alphabet bank by name; an unknown name plays nothing.
    static void say(const platform::Engine& engine, const std::string& name);
    // Plays the bounce on the animation of the object of that name, if it has one.
    static void bounce(const platform::Engine& engine, const std::string& objectName);
    // The image of the active object of that name, or null.
    static platform::Image* imageOf(const platform::Engine& engine, const std::string& objectName);
    // Shows entry `index` of `pictures` on `image`; an index outside the array shows nothing and logs
    // one error naming `owner`, the array and the index.
    static void show(const platform::Component& owner, platform::Image* image,
                     const std::vector<const platform::Picture*>& pictures, const char* arrayName, int index);
    // Reports an authored array whose length is not the one the screen reads (`what` names its
    // entries: "letter pictures, A to Z"); the scene still loads and the missing entries show nothing.
    static void expectLength(platform::FieldReader& reader, const char* field, size_t length, size_t expected,
                             const char* what);
};

}  // namespace pipit
