// SPDX-License-Identifier: GPL-3.0-or-later
// What the three sound banks share: an authored array of Sound records played by name, one audio
// source per record made on creation, and a class-wide registration per bank class. The first bank
// of a class survives every scene load; a later copy destroys its own object before preparing
// anything. Each bank class derives as SoundBank<Itself>, so each has its own Instance.
#pragma once

#include <string>
#include <vector>

#include "audio/Sound.h"
#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace pipit {

template <class Bank>
class SoundBank : public platform::Component {
public:
    // The registered bank of this class, or null before one has been created.
    static Bank* Instance() { return instance_.get(); }
    // The registered bank, else the first live one of the class in `engine`, else null.
    static Bank* find(const platform::Engine& engine) {
        if (Bank* bank = Instance()) return bank;
        return engine.findComponent<Bank>();
    }

    // Plays the first record named exactly `name`; an unknown name plays nothing.
    void Play(const std::string& name) {
        if (const Sound* sound = Sound::find(sounds_, name)) sound->play();
    }

    // By-position access for the readers (letters at 1..26, the song at 120; numbers at 1..20).
    const std::vector<Sound>& sounds() const { return sounds_; }

    void awake() override {
        if (!instance_.claimOrDestroy(static_cast<Bank&>(*this))) return;
        object().markSurviveLoads();
        for (auto& sound : sounds_) sound.prepare(object(), Bank::kClassName);
    }

    void onDestroy() override { instance_.release(static_cast<Bank&>(*this)); }

protected:
    static void bindBank(platform::ClassBinder<Bank>& b) {
        b.template field<std::vector<Sound>>("sounds", &SoundBank::sounds_)
            .property("instance", platform::FieldKind::Object, [](const Bank&) -> nlohmann::json {
                const Bank* bank = Instance();
                return bank ? nlohmann::json(bank->object().name()) : nlohmann::json();
            })
            .op("Play", static_cast<void (Bank::*)(const std::string&)>(&SoundBank::Play));
    }

private:
    std::vector<Sound> sounds_;
    static inline Registration<Bank> instance_;
};

}  // namespace pipit
