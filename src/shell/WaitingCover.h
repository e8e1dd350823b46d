// The cover a screen holds over its buttons while it speaks (an introduction, praise, the next
// card). Without a sign a child's taps would vanish: the cover dims the screen a little and shows a
// small listening bird (both authored on it), and a tap on it plays a soft sound from the universal
// bank and bounces the bird, so the child knows the tap was felt and the screen will answer soon.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace pipit {

class WaitingCover : public platform::Component {
public:
    static constexpr const char* kClassName = "WaitingCover";
    static void bind(platform::ClassBinder<WaitingCover>& b);

    static constexpr const char* kTapSound = "CoverTap";
    static constexpr const char* kBounceClip = "LetterSelectAnimation 2";

    // A tap landed on the cover.
    void Felt();

private:
    platform::ObjectRef sign_;
};

}  // namespace pipit
