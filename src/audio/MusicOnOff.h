// SPDX-License-Identifier: GPL-3.0-or-later
// The music switch of a screen: shows whether music is on, turns the screen's song off and on, and
// stores the choice under "MusicPref". Only the main menu has a song of its own to switch.
#pragma once

#include <string>

#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"

namespace platform {
class Image;
}

namespace pipit {

class MusicOnOff : public platform::Component {
public:
    static constexpr const char* kClassName = "MusicOnOff";
    static void bind(platform::ClassBinder<MusicOnOff>& b);

    static MusicOnOff* Instance() { return instance_.get(); }

    // Bound to the switch button.
    void MusicSwitch();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // The song a scene's switch controls; empty for a scene without one.
    static std::string songFor(const std::string& sceneName);

    const platform::Picture* musicOn_ = nullptr;
    const platform::Picture* musicOff_ = nullptr;
    platform::CompRef<platform::Image> image_;
    std::string sceneName_;
    std::string songName_;
    static inline Registration<MusicOnOff> instance_;
};

}  // namespace pipit
