// SPDX-License-Identifier: GPL-3.0-or-later
// A submenu's spoken introduction, played as soon as the submenu starts.
#pragma once

#include "audio/Sound.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class SubMenuIntroAudio : public platform::Component {
public:
    static constexpr const char* kClassName = "SubMenuIntroAudio";
    static void bind(platform::ClassBinder<SubMenuIntroAudio>& b);

    void awake() override;
    void start() override;

private:
    Sound subMenuIntro_;
};

}  // namespace pipit
