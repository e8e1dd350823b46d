// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumberActivity.h"

#include "audio/NumbersAudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "shell/NumbersUIMngr.h"

namespace pipit {

// Gives the number activities their cover, sounds, clips and random draws. The frame and the sound
// bank are looked up on each call and not kept, so a scene without them just makes the cover and
// the sounds do nothing.
NumbersUIMngr* NumberActivity::frame() const {
    auto* holder = engine().find("UIMngr");
    return holder ? holder->get<NumbersUIMngr>() : nullptr;
}

void NumberActivity::waitForAnswer(const std::string& answer) const {
    if (auto* numbersFrame = frame()) numbersFrame->WaitForAnswer(answer);
}

bool NumberActivity::introductionOver() const {
    const auto* numbersFrame = frame();
    return numbersFrame && numbersFrame->initiationComplete();
}

void NumberActivity::play(const std::string& name) const {
    if (auto* bank = NumbersAudioManager::find(engine())) bank->Play(name);
}

void NumberActivity::playClip(platform::SceneObject* object, const std::string& clip) {
    if (!object) return;
    if (auto* animation = object->get<platform::Animation>()) animation->Play(clip);
}

int NumberActivity::drawOtherThan(int low, int high, int previous) const {
    // A range of one value has nothing else to give.
    if (high - low < 2) return low;
    // A previous value outside the range, such as 0 for a low of 1, lets the first draw stand.
    int value = engine().random().range(low, high);
    while (value == previous) value = engine().random().range(low, high);
    return value;
}

void NumberActivity::encourage(int32_t& nay) const {
    waitForAnswer("Wrong");
    // The upper end is exclusive, hence the + 1: draws come from 1 to 4. If nay was 3, the new
    // value is 1, 2 or 4, and storing it keeps the next call from repeating it.
    nay = drawOtherThan(1, kEncouragements + 1, nay);
    play("WrongAnswer" + std::to_string(nay));
}

}  // namespace pipit
