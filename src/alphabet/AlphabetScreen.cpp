// SPDX-License-Identifier: GPL-3.0-or-later
#include "alphabet/AlphabetScreen.h"

#include "audio/AlphabetAudioManager.h"
#include "common/IndexedLookup.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Image.h"
#include "shell/UIManager_v2.h"

namespace pipit {

// Stateless helpers that the alphabet screens call for letter texts, sounds, pictures and bounces.
// Objects, the frame and the sound bank are looked up through the engine on each call and nothing
// is cached, so a failed lookup makes a call do nothing or return null. The small letters are
// appended to the capitals, which puts a small letter 26 places after its capital.
std::vector<std::string> AlphabetScreen::capitals() {
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
    return out;
}

std::vector<std::string> AlphabetScreen::capitalsThenSmall() {
    std::vector<std::string> out = capitals();
    for (char c = 'a'; c <= 'z'; ++c) out.emplace_back(1, c);
    return out;
}

// The index is not checked, so callers keep it within 0 to 25: 2 gives "C", but 26 would give "[".
std::string AlphabetScreen::capital(int index) { return std::string(1, static_cast<char>('A' + index)); }

UIManager_v2* AlphabetScreen::frame(const platform::Engine& engine) {
    auto* object = engine.find(kFrameObject);
    return object ? object->get<UIManager_v2>() : nullptr;
}

void AlphabetScreen::say(const platform::Engine& engine, const std::string& name) {
    if (auto* bank = AlphabetAudioManager::find(engine)) bank->Play(name);
}

void AlphabetScreen::bounce(const platform::Engine& engine, const std::string& objectName) {
    if (auto* object = engine.find(objectName))
        if (auto* animation = object->get<platform::Animation>()) animation->Play(kBounceClip);
}

platform::Image* AlphabetScreen::imageOf(const platform::Engine& engine, const std::string& objectName) {
    auto* object = engine.find(objectName);
    return object ? object->get<platform::Image>() : nullptr;
}

void AlphabetScreen::show(const platform::Component& owner, platform::Image* image,
                          const std::vector<const platform::Picture*>& pictures, const char* arrayName, int index) {
    // The entry is looked up before the image is tested, so a bad index is reported even when
    // there is no image to show it on.
    const auto* picture = entryAt(owner, pictures, arrayName, index);
    if (picture && image) image->setPicture(*picture);
}

void AlphabetScreen::expectLength(platform::FieldReader& reader, const char* field, size_t length, size_t expected,
                                  const char* what) {
    if (length == expected) return;
    // push and pop must stay paired; the early return above comes before the push, so it leaves
    // the reader's path as it was.
    reader.push(field);
    reader.warn("has " + std::to_string(length) + " entries, the screen needs " + std::to_string(expected) + " (" +
                what + ")");
    reader.pop();
}

}  // namespace pipit
