// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumberReader.h"

#include "audio/NumbersAudioManager.h"
#include "common/IndexedLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Image.h"
#include "shell/ActivityFrame.h"
#include "progress/ProgressLog.h"

namespace pipit {

// Speaks a number when its key is pressed, and reads 1 to 20 aloud on a timer. ReadAlphabet is the
// toggle: it starts a repeating ReadNext or, during a reading, calls stopReading. counter_ holds
// the next number to read and returns to 1 whenever a reading ends. Both ways of speaking log the
// number as heard.
void NumberReader::bind(platform::ClassBinder<NumberReader>& b) {
    b.field("readOn", &NumberReader::readOn_)
        .field("readOff", &NumberReader::readOff_)
        .field("readNumbersButton", &NumberReader::readNumbersButton_)
        .field("numbers", &NumberReader::numbers_)
        .field("isReadingNumbers", &NumberReader::isReadingNumbers_)
        .state("readButtonImage", &NumberReader::readButtonImage_)
        .state("counter", &NumberReader::counter_)
        .state("sceneName", &NumberReader::sceneName_);
    for (int n = 0; n <= kLast; ++n)
        b.op("Read" + std::to_string(n), std::function<void(NumberReader&)>([n](NumberReader& r) { r.Read(n); }));
    b.op("ReadAlphabet", &NumberReader::ReadAlphabet).op("ReadNext", &NumberReader::ReadNext);

    auto& sounds = b.sounds<NumbersAudioManager>();
    sounds.name("0");
    // The reading plays the bank's records 1 ... 20 by their place, 2 s apart.
    for (int n = kFirst; n <= kLast; ++n) sounds.position(n, std::to_string(n));
    sounds.series(platform::SoundUse::numbered("", kFirst, kLast), kPeriod);
}

void NumberReader::validate(platform::FieldReader& reader) {
    // Exactly 20 keys are wanted, so extra ones are reported too.
    if (numbers_.size() == static_cast<size_t>(kLast)) return;
    reader.push("numbers");
    reader.fail("has " + std::to_string(numbers_.size()) + " keys: entry i is the key of the number i+1, 1 to " +
                std::to_string(kLast));
    reader.pop();
}

void NumberReader::start() {
    sceneName_ = engine().activeSceneName();
    // In the "Type" scene readButtonImage_ is not looked up here and isReadingNumbers_ keeps the
    // value it was loaded with.
    if (sceneName_ != kKeysOnlyScene) {
        if (auto* button = readNumbersButton_.get()) readButtonImage_ = button->get<platform::Image>();
        if (auto* image = readButtonImage_.get()) image->setPicture(readOff_);
        isReadingNumbers_ = false;
    }
    counter_ = kFirst;
}

void NumberReader::Read(int number) {
    // 0 and 1 speak over a reading; every other number stops it first.
    if (number > 1 && isReadingNumbers_) ReadAlphabet();
    play(std::to_string(number));
    ProgressLog::numberHeard(engine().prefs(), number);
}

void NumberReader::ReadAlphabet() {
    // This branch is also how Read and the toggle stop a reading, so a call during one never
    // starts a second timer.
    if (isReadingNumbers_) {
        stopReading();
        return;
    }
    invokeRepeating("ReadNext", kFirstReading, kPeriod);
    isReadingNumbers_ = true;
    if (auto* image = readButtonImage_.get()) image->setPicture(readOn_);
}

void NumberReader::stopReading() {
    cancelInvoke("ReadNext");
    counter_ = kFirst;
    isReadingNumbers_ = false;
    if (auto* image = readButtonImage_.get()) image->setPicture(readOff_);
}

void NumberReader::ReadNext() {
    // Keys and sounds are indexed differently: the keys start at number 1, while the bank has "0"
    // in front. For counter_ 7 the key is numbers_[6] and the sound is entry 7.
    if (const auto* key = entryAt(*this, numbers_, "numbers", counter_ - 1)) playClip(key->get(), ActivityFrame::kButtonClip);
    if (const auto* bank = NumbersAudioManager::find(engine()))
        if (const auto* sound = entryAt(*this, bank->sounds(), "the numbers bank's sounds", counter_)) sound->play();
    // Logged whether or not the key and the sound were found.
    ProgressLog::numberHeard(engine().prefs(), counter_);
    ++counter_;
    // After 20 the counter is 21 and the timer is cancelled in the same call. A full reading is 20
    // calls, the last at 0.1 + 19 * 2 = 38.1 s.
    if (counter_ > kLast) stopReading();
}

}  // namespace pipit
