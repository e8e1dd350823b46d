// SPDX-License-Identifier: GPL-3.0-or-later
// The alphabet reader: letter keys that say their letter, a read button that says the alphabet
// from A to Z one letter a second with each key bouncing as it is said, and a song button that
// plays and pauses the alphabet song with a cover over the keys while it plays. The keys come in
// a capital and a small-letter panel; the frame's case says which one shows. On "Typing" the
// screen is keys only: its start leaves the read and song buttons alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace platform {
class Image;
}

namespace pipit {

struct Sound;

class LetterReader : public platform::Component {
public:
    static constexpr const char* kClassName = "LetterReader";
    static void bind(platform::ClassBinder<LetterReader>& b);

    static constexpr const char* kKeysOnlyScene = "Typing";
    static constexpr double kReadFirstDelay = 0.1;
    static constexpr double kReadPeriod = 1;
    static constexpr const char* kSongButtonClip = "AlbhabetSongButtonAnimation";

    void start() override;
    void update() override;
    void validate(platform::FieldReader& reader) override;

    // Says the letter at position p of the alphabet (A is 0), stopping the reading first.
    void Read(int position);
    void ReadAlphabet();
    void ReadNext();
    void SongStartStop();
    void SongButtonAnimation(platform::SceneObject* button);

private:
    // The alphabet bank's record at `index`, or null (an error logged unless `quiet`).
    const Sound* bankRecord(int index, bool quiet = false) const;

    const platform::Picture* songOn_ = nullptr;
    const platform::Picture* songOff_ = nullptr;
    const platform::Picture* readOn_ = nullptr;
    const platform::Picture* readOff_ = nullptr;
    platform::ObjectRef alphabetSongButton_;
    platform::ObjectRef readAlphabetButton_;
    platform::ObjectRef screenCoverForAlbhabetSong_;
    std::vector<platform::ObjectRef> letters_;
    bool isSongOn_ = false;
    bool isReadingAlphabet_ = false;
    platform::CompRef<platform::Image> songButtonImage_;
    platform::CompRef<platform::Image> readButtonImage_;
    int32_t counter_ = 1;
    std::string sceneName_;
};

}  // namespace pipit
