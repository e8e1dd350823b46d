// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Balloon.h"

#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"

namespace pipit {

// Moves one balloon back to its remembered place, plays its clips and swaps the number it carries,
// doing nothing where an object or component is missing. rememberPosition has to run before
// floatFromStart, which moves the balloon to whatever position holds.
void Balloon::rememberPosition() {
    if (auto* balloon = frame.get()) position = balloon->worldPosition();
}

void Balloon::floatFromStart() const {
    if (auto* balloon = frame.get()) balloon->setWorldPosition(position);
    floatAgain();
}

void Balloon::floatAgain() const { play(floatingClip); }

void Balloon::play(const char* clip) const {
    // floatingClip is null until a row sets it, and floatAgain passes it on unchecked.
    if (!clip) return;
    if (auto* balloon = frame.get())
        if (auto* animation = balloon->get<platform::Animation>()) animation->Play(clip);
}

void Balloon::show(const platform::Picture* number) const {
    if (auto* carried = picture.get())
        if (auto* image = carried->get<platform::Image>()) image->setPicture(number);
}

}  // namespace pipit
