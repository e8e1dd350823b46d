/*
 * Answers a tap on the cover with a sound from the universal bank and a bounce of the sign. The
 * two are independent: a missing bank, sign or animation drops only its own part.
 */
#include "shell/WaitingCover.h"

#include "audio/UniversalAudioManager.h"
#include "platform/anim/Animation.h"

namespace pipit {

void WaitingCover::bind(platform::ClassBinder<WaitingCover>& b) {
    b.field("sign", &WaitingCover::sign_).op("Felt", &WaitingCover::Felt);
    b.sounds<UniversalAudioManager>().name(kTapSound);
}

void WaitingCover::Felt() {
    if (auto* bank = UniversalAudioManager::find(engine())) bank->Play(kTapSound);
    if (auto* sign = sign_.get())
        if (auto* animation = sign->get<platform::Animation>()) animation->Play(kBounceClip);
}

}  // namespace pipit
