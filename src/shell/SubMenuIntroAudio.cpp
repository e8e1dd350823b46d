// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SubMenuIntroAudio.h"

namespace pipit {

void SubMenuIntroAudio::bind(platform::ClassBinder<SubMenuIntroAudio>& b) {
    b.field("subMenuIntro", &SubMenuIntroAudio::subMenuIntro_);
}

// The sound is prepared here because start() plays it straight away; keep the two steps in this
// order.
void SubMenuIntroAudio::awake() { subMenuIntro_.prepare(object(), kClassName); }

void SubMenuIntroAudio::start() { subMenuIntro_.play(); }

}  // namespace pipit
