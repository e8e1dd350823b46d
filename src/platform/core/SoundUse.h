// SPDX-License-Identifier: GPL-3.0-or-later
// What a component class plays from one bank of named records (a sound bank, the music player).
// A class declares it once, in its bind, next to its fields and operations:
//
//   b.sounds<AlphabetAudioManager>()
//       .name("Click")                                   // played by name
//       .family("RightAnswer", 1, 6)                     // "RightAnswer1" ... "RightAnswer6"
//       .intro("AlphabetQuizIntro", 9)                   // an introduction and the seconds its cover stays up
//       .series(SoundUse::numbered("describerA", 0, 2), 1.5)  // said one after another, 1.5 s apart
//       .position(120, "AlphabetSong")                   // read by index: the record there bears this name
//       .minimumRecords(121)                             // the bank holds at least this many records
//       .optional("Quiz1Song")                           // played if the content has it
//       .argumentOf("AnimalSounds");                     // this operation plays the sound its text names
//
// `pipit --list-sounds` prints every class's declarations, and the content build checks the
// catalog against them: every name but the optional ones must be in the bank, positioned records
// at their index, intros short enough for their cover, series lines short enough for their pace.
// Mistakes in a declaration (an empty range, two names at one index) throw std::invalid_argument.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SoundUse {
public:
    // prefix + first ... prefix + last, in order: numbered("FindTheNumber", 1, 10).
    static std::vector<std::string> numbered(const std::string& prefix, int first, int last);

    SoundUse& name(const std::string& name);
    SoundUse& family(const std::string& prefix, int first, int last);
    SoundUse& intro(const std::string& name, double coverSeconds);
    SoundUse& series(const std::vector<std::string>& names, double secondsApart);
    SoundUse& position(int index, const std::string& name);
    SoundUse& minimumRecords(int count);
    SoundUse& optional(const std::string& name);
    SoundUse& argumentOf(const std::string& operation);

    // {"names": [...], "optional": [...], "intros": {name: cover}, "series": [{"names", "secondsApart"}],
    //  "positions": [[index, name], ...], "minimumRecords": n, "argumentOf": [operation, ...]};
    // empty parts are left out.
    nlohmann::json toJson() const;

    // Every name declared (those of intros, series and positions too), and the optional ones.
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::string>& optionalNames() const { return optional_; }
    // The operations that play the sound their text argument names.
    const std::vector<std::string>& argumentOperations() const { return arguments_; }

private:
    struct Series {
        std::vector<std::string> names;
        double secondsApart;
    };

    std::vector<std::string> names_;  // every required name, in declaration order, once
    std::vector<std::string> optional_;
    std::map<std::string, double> intros_;
    std::vector<Series> series_;
    std::map<int, std::string> positions_;
    int minimumRecords_ = 0;
    std::vector<std::string> arguments_;
};

}  // namespace platform
