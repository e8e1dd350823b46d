// SPDX-License-Identifier: GPL-3.0-or-later
// The music player: the app's songs by name, on one object that survives every scene load. It
// starts the theme song when its scene starts with music on; the music switch and the menu
// controller hold and release it through isPaused.
#pragma once

#include <string>
#include <vector>

#include "audio/Sound.h"
#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class UniversalMusicManager : public platform::Component {
public:
    static constexpr const char* kClassName = "UniversalMusicManager";
    static void bind(platform::ClassBinder<UniversalMusicManager>& b);

    static constexpr const char* kThemeSong = "ThemeSong";

    static UniversalMusicManager* Instance() { return instance_.get(); }

    // Each acts on the first song named exactly `name`; an unknown name does nothing.
    void Play(const std::string& name);
    void Pause(const std::string& name);
    void Stop(const std::string& name);

    // True while the music is held (switched off, or stopped for an activity).
    bool isPaused = false;

    const std::vector<Sound>& songs() const { return songs_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void storeMusicOnWhenMissing();

    std::vector<Sound> songs_;
    static inline Registration<UniversalMusicManager> instance_;
};

}  // namespace pipit
