// SPDX-License-Identifier: GPL-3.0-or-later
#include "alphabet/LetterReader.h"

#include "alphabet/AlphabetScreen.h"
#include "audio/AlphabetAudioManager.h"
#include "common/IndexedLookup.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "shell/UIManager_v2.h"
#include "progress/ProgressLog.h"

namespace pipit {

namespace {
// Says letters on key presses, reads the alphabet on a repeating timer, and plays or pauses the
// alphabet song. ReadAlphabet is a toggle that starts or cancels the timer, and each ReadNext tick
// handles the letter at counter_, then moves it on. Reading and song exclude each other at the
// start of a song, because SongStartStop ends a running reading first. start must run before the
// buttons are used, as it caches the images whose pictures show the two states. update notices
// when the song has ended and restores the button and cover.
constexpr int kKeys = 2 * AlphabetScreen::kLetters;
constexpr int kFirstLetterRecord = 1;  // records 1 to 26 of the alphabet bank are "A" to "Z"

// Only a missing image is skipped: the picture pointer is passed on even when it is null.
void showOn(const platform::CompRef<platform::Image>& image, const platform::Picture* picture) {
    if (auto* i = image.get()) i->setPicture(picture);
}
}  // namespace

void LetterReader::bind(platform::ClassBinder<LetterReader>& b) {
    b.field("songOn", &LetterReader::songOn_)
        .field("songOff", &LetterReader::songOff_)
        .field("readOn", &LetterReader::readOn_)
        .field("readOff", &LetterReader::readOff_)
        .field("alphabetSongButton", &LetterReader::alphabetSongButton_)
        .field("readAlphabetButton", &LetterReader::readAlphabetButton_)
        .field("screenCoverForAlbhabetSong", &LetterReader::screenCoverForAlbhabetSong_)
        .field("letters", &LetterReader::letters_)
        .field("isSongOn", &LetterReader::isSongOn_)
        .field("isReadingAlphabet", &LetterReader::isReadingAlphabet_)
        .state("songButtonImage", &LetterReader::songButtonImage_)
        .state("readButtonImage", &LetterReader::readButtonImage_)
        .state("counter", &LetterReader::counter_)
        .state("sceneName", &LetterReader::sceneName_);
    auto& sounds = b.sounds<AlphabetAudioManager>();
    std::vector<std::string> alphabet;
    for (int p = 0; p < AlphabetScreen::kLetters; ++p) {
        const std::string letter = AlphabetScreen::capital(p);
        // p is captured by value because the operation runs long after this loop has ended.
        b.op("Read" + letter, [p](LetterReader& r) { r.Read(p); });
        // Ties the name to its place in the bank: "C" has p = 2 and so must be record 3. ReadNext
        // plays by record number while Read plays by name, so both reach the same sound only while
        // this order holds.
        sounds.name(letter).position(kFirstLetterRecord + p, letter);
        alphabet.push_back(letter);
    }
    // The song is fetched by index, so the bank needs at least that index plus one records.
    sounds.series(alphabet, kReadPeriod)
        .position(AlphabetAudioManager::kAlphabetSongIndex, AlphabetAudioManager::kAlphabetSong)
        .minimumRecords(AlphabetAudioManager::kAlphabetSongIndex + 1);
    b.op("ReadAlphabet", &LetterReader::ReadAlphabet)
        .op("ReadNext", &LetterReader::ReadNext)
        .op("SongStartStop", &LetterReader::SongStartStop)
        .op("SongButtonAnimation", &LetterReader::SongButtonAnimation);
}

void LetterReader::validate(platform::FieldReader& reader) {
    AlphabetScreen::expectLength(reader, "letters", letters_.size(), kKeys, "letter keys, A to Z then a to z");
}

const Sound* LetterReader::bankRecord(int index, bool quiet) const {
    auto* bank = AlphabetAudioManager::find(engine());
    if (!bank) return nullptr;
    // update asks on every frame while the song is on; returning here keeps an index outside the
    // bank from reaching entryAt, which would report it.
    if (quiet && (index < 0 || static_cast<size_t>(index) >= bank->sounds().size())) return nullptr;
    return entryAt(*this, bank->sounds(), "the alphabet bank's sounds", index);
}

void LetterReader::start() {
    sceneName_ = engine().activeSceneName();
    // On the keys-only scene the cached images stay unset, so later showOn calls have nothing to
    // change, and the two flags keep the values they were loaded with.
    if (sceneName_ != kKeysOnlyScene) {
        if (auto* button = alphabetSongButton_.get()) songButtonImage_ = button->get<platform::Image>();
        if (auto* button = readAlphabetButton_.get()) readButtonImage_ = button->get<platform::Image>();
        showOn(songButtonImage_, songOff_);
        showOn(readButtonImage_, readOff_);
        isSongOn_ = false;
        isReadingAlphabet_ = false;
    }
    // Counts from 1, not 0, so that it equals the bank record of the next letter.
    counter_ = 1;
}

void LetterReader::Read(int position) {
    // The guard matters: ReadAlphabet toggles, so calling it when nothing is being read would
    // start a reading.
    if (isReadingAlphabet_) ReadAlphabet();
    AlphabetScreen::say(engine(), AlphabetScreen::capital(position));
    ProgressLog::letterHeard(engine().prefs(), AlphabetScreen::capital(position));
}

void LetterReader::ReadAlphabet() {
    if (isReadingAlphabet_) {
        cancelInvoke("ReadNext");
        // A stopped reading does not resume where it was; the next one begins at A again.
        counter_ = 1;
        isReadingAlphabet_ = false;
        showOn(readButtonImage_, readOff_);
        return;
    }
    // A is said after 0.1 seconds and the others follow a second apart, so Z comes at 25.1
    // seconds.
    invokeRepeating("ReadNext", kReadFirstDelay, kReadPeriod);
    isReadingAlphabet_ = true;
    showOn(readButtonImage_, readOn_);
}

void LetterReader::ReadNext() {
    const auto* frame = AlphabetScreen::frame(engine());
    // The case is asked for on every tick, so a switch during the reading moves the bounce to the
    // other panel from the next letter on. Without a frame the capital keys are used.
    const bool capitals = !frame || frame->upperCase();
    // letters_ holds A to Z, then a to z. For the third letter counter_ is 3, which gives key 2
    // for "C" or 3 + 26 - 1 = 28 for "c".
    const int key = capitals ? counter_ - 1 : counter_ + AlphabetScreen::kLetters - 1;
    if (const auto* letterKey = entryAt(*this, letters_, "letters", key))
        if (auto* object = letterKey->get())
            if (auto* animation = object->get<platform::Animation>()) animation->Play(AlphabetScreen::kBounceClip);
    // No offset is needed here, as record 1 is "A". A missing key or record skips only its own
    // step, and the reading goes on.
    if (const Sound* letter = bankRecord(counter_)) letter->play();
    ProgressLog::letterHeard(engine().prefs(), AlphabetScreen::capital(counter_ - 1));
    // After Z counter_ becomes 27, and the reading ends itself with the same reset as a stop by
    // button.
    if (++counter_ > AlphabetScreen::kLetters) {
        cancelInvoke("ReadNext");
        counter_ = 1;
        isReadingAlphabet_ = false;
        showOn(readButtonImage_, readOff_);
    }
}

void LetterReader::SongStartStop() {
    if (isReadingAlphabet_) ReadAlphabet();
    const Sound* song = bankRecord(AlphabetAudioManager::kAlphabetSongIndex);
    if (!song) return;  // no song to play or pause: the screen stays as it is
    // Pausing lifts the cover so the keys can be used again; clearing isSongOn_ also keeps update
    // from treating the pause as the song's end.
    if (isSongOn_) {
        if (auto* cover = screenCoverForAlbhabetSong_.get()) cover->setActive(false);
        song->pause();
        isSongOn_ = false;
        showOn(songButtonImage_, songOff_);
        return;
    }
    if (auto* cover = screenCoverForAlbhabetSong_.get()) cover->setActive(true);
    song->play();
    isSongOn_ = true;
    showOn(songButtonImage_, songOn_);
}

void LetterReader::update() {
    if (!isSongOn_) return;
    const Sound* song = bankRecord(AlphabetAudioManager::kAlphabetSongIndex, true);
    // A song that cannot be found counts as ended too, so the cover does not stay over the keys.
    if (song && song->isPlaying()) return;
    isSongOn_ = false;
    showOn(songButtonImage_, songOff_);
    if (auto* cover = screenCoverForAlbhabetSong_.get()) cover->setActive(false);
}

void LetterReader::SongButtonAnimation(platform::SceneObject* button) {
    if (!button) return;
    if (auto* animation = button->get<platform::Animation>()) animation->Play(kSongButtonClip);
}

}  // namespace pipit
