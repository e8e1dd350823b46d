// SPDX-License-Identifier: GPL-3.0-or-later
#include "alphabet/LetterSelect2.h"

#include <array>

#include "alphabet/AlphabetScreen.h"
#include "audio/AlphabetAudioManager.h"
#include "platform/core/Engine.h"
#include "shell/UIManager_v2.h"
#include "progress/ProgressLog.h"

namespace pipit {

namespace {

// Shows a capital letter with one or three object pictures, then says the letter and each picture
// in turn with a bounce. The scene's name picks the mode in start; in a scene without one, only
// the letter picture changes. Selections set letterOrder_ and go through UpdateLetter, which draws
// the card and lets scheduleSpeech queue ReadLetter and the ReadDescription operations. Those read
// the selected texts when they fire, so speech left from an earlier card has to be cancelled
// before new speech is queued.
constexpr std::array<LetterSelect2::Mode, 2> kModes{{
    {"AlphabetFlashcards", 1, "ChangeFlashcard", 4, 5.5},
    {"AlphabetPictures", 3, "ChangeFlashcard2", 3.5, 5},
}};
// After a change: the letter, then its pictures.
constexpr double kLetterDelay = 0.5;
constexpr double kFirstPictureDelay = 2;
constexpr const char* kLetterImage = "LetterImage";

// Variants count from 0 in the sound names, while the picture objects and read operations below
// count from 1: picture 2 of "C" is said as "describerC1" and shown on "DescriberImage2".
std::string describerName(const std::string& letter, int variant) { return "describer" + letter + std::to_string(variant); }
std::string pictureObject(int picture) { return "DescriberImage" + std::to_string(picture); }
std::string readOperation(int picture) { return "ReadDescription" + std::to_string(picture); }

}  // namespace

// The result points into the constant table above, so it stays valid for the whole run; a scene
// that is not listed gives null.
const LetterSelect2::Mode* LetterSelect2::modeOf(const std::string& scene) {
    for (const Mode& mode : kModes)
        if (scene == mode.scene) return &mode;
    return nullptr;
}

LetterSelect2::LetterSelect2() : Letters_(AlphabetScreen::capitals()) {}

void LetterSelect2::bind(platform::ClassBinder<LetterSelect2>& b) {
    b.field("ABC", &LetterSelect2::ABC_)
        .field("describer", &LetterSelect2::describer_)
        .state("Letters", &LetterSelect2::Letters_)
        .state("letterOrder", &LetterSelect2::letterOrder_)
        .state("selectedLetter", &LetterSelect2::selectedLetter_)
        .state("selectedDescription1", &LetterSelect2::selectedDescription1_)
        .state("selectedDescription2", &LetterSelect2::selectedDescription2_)
        .state("selectedDescription3", &LetterSelect2::selectedDescription3_)
        .state("auto", &LetterSelect2::auto_)
        .field("autoButton", &LetterSelect2::autoButton_)
        .field("stopAutoButton", &LetterSelect2::stopAutoButton_)
        .state("sceneName", &LetterSelect2::sceneName_)
        .state("objectSelector", &LetterSelect2::objectSelector_);
    auto& sounds = b.sounds<AlphabetAudioManager>();
    for (int p = 0; p < AlphabetScreen::kLetters; ++p) {
        const std::string letter = AlphabetScreen::capital(p);
        // p is captured by value, so each operation keeps its own letter.
        b.op("SelectLetter" + letter, [p](LetterSelect2& s) { s.SelectLetter(p); });
        sounds.name(letter).series({letter, describerName(letter, 0), describerName(letter, 1), describerName(letter, 2)},
                                   kPictureGap);
    }
    // The names come from readOperation, as they do where the speech is scheduled and cancelled; a
    // name built differently there would not match an operation.
    for (int picture = 1; picture <= kVariants; ++picture)
        b.op(readOperation(picture), [picture](LetterSelect2& s) { s.ReadDescription(picture); });
    b.op("SelectNextLetter", &LetterSelect2::SelectNextLetter)
        .op("SelectPreviousLetter", &LetterSelect2::SelectPreviousLetter)
        .op("ReadLetter", &LetterSelect2::ReadLetter)
        .op("AutoPlay", &LetterSelect2::AutoPlay)
        .op("StopAutoPlay", &LetterSelect2::StopAutoPlay)
        .op("ChangeLetter", &LetterSelect2::ChangeLetter);
}

void LetterSelect2::validate(platform::FieldReader& reader) {
    AlphabetScreen::expectLength(reader, "ABC", ABC_.size(), AlphabetScreen::kLetters, "capital letter pictures, A to Z");
    // With three pictures for each of 26 letters this is 78 entries, grouped by letter.
    AlphabetScreen::expectLength(reader, "describer", describer_.size(), AlphabetScreen::kLetters * kVariants,
                                 "three object pictures a letter, A to Z");
}

// Returns a reference so that showPictures can write the text that ReadDescription later says.
// Numbers other than 1 and 2 all give the third text, so callers stay within 1 to 3.
std::string& LetterSelect2::description(int picture) {
    return picture == 1 ? selectedDescription1_ : picture == 2 ? selectedDescription2_ : selectedDescription3_;
}

void LetterSelect2::start() {
    sceneName_ = engine().activeSceneName();
    // Set before the pictures and speech below, which both read it.
    mode_ = modeOf(sceneName_);
    letterOrder_ = 0;
    selectedLetter_ = Letters_[0];
    AlphabetScreen::show(*this, AlphabetScreen::imageOf(engine(), kLetterImage), ABC_, "ABC", 0);
    if (!mode_) return;
    showPictures(true);
    // The first card uses the mode's own, longer delays; later cards use the constants
    // kLetterDelay and kFirstPictureDelay.
    scheduleSpeech(mode_->firstLetterDelay, mode_->firstPictureDelay);
}

// Needs mode_ to be set, which its callers check, and selectedLetter_ and letterOrder_ to name the
// same letter, since the sound name comes from one and the picture from the other.
void LetterSelect2::showPictures(bool drawVariant) {
    if (mode_->pictures == 1) {
        // Without a draw the previous variant is kept, so the same picture would be shown again.
        if (drawVariant) objectSelector_ = engine().random().range(0, kVariants);
        selectedDescription1_ = describerName(selectedLetter_, objectSelector_);
        // The describer array holds each letter's variants side by side: "C" is letter 2, so its
        // variant 1 is entry 3 * 2 + 1 = 7, said as "describerC1".
        AlphabetScreen::show(*this, AlphabetScreen::imageOf(engine(), pictureObject(1)), describer_, "describer",
                             kVariants * letterOrder_ + objectSelector_);
        return;
    }
    // With several pictures nothing is drawn at random: picture n always takes variant n - 1.
    // Picture 2 of "D" is entry 3 * 3 + 2 - 1 = 10.
    for (int picture = 1; picture <= mode_->pictures; ++picture) {
        description(picture) = describerName(selectedLetter_, picture - 1);
        AlphabetScreen::show(*this, AlphabetScreen::imageOf(engine(), pictureObject(picture)), describer_, "describer",
                             kVariants * letterOrder_ + picture - 1);
    }
}

void LetterSelect2::scheduleSpeech(double letterDelay, double firstPictureDelay) {
    // A card is read once: what was still pending for the card shown before (its first reading, or
    // auto-play's) is dropped, or a card chosen early is said twice.
    cancelSpeech();
    invoke("ReadLetter", letterDelay);
    // Pictures are spaced by kPictureGap from the first one. After a change the letter comes at
    // 0.5 seconds, picture 1 at 2 seconds and picture 3 two gaps after that.
    for (int picture = 1; picture <= mode_->pictures; ++picture)
        invoke(readOperation(picture), firstPictureDelay + (picture - 1) * kPictureGap);
}

void LetterSelect2::cancelSpeech() {
    cancelInvoke("ReadLetter");
    // The one-picture mode says only its first picture; the three-picture mode all three.
    const int pictures = mode_ ? mode_->pictures : 1;
    // The names must be those used by scheduleSpeech, and the count must cover every picture it
    // queued, or a description of the old card would be said over the new one.
    for (int picture = 1; picture <= pictures; ++picture) cancelInvoke(readOperation(picture));
}

void LetterSelect2::UpdateLetter() {
    // During auto-play nobody has tapped, so the frame is not told to wait.
    if (!auto_ && mode_)
        if (auto* frame = AlphabetScreen::frame(engine())) frame->WaitForAnswer(mode_->answer);
    // Must come before showPictures, which builds the descriptions' names from this text.
    selectedLetter_ = Letters_[static_cast<size_t>(letterOrder_)];
    AlphabetScreen::show(*this, AlphabetScreen::imageOf(engine(), kLetterImage), ABC_, "ABC", letterOrder_);
    if (!mode_) return;
    showPictures(true);
    scheduleSpeech(kLetterDelay, kFirstPictureDelay);
}

void LetterSelect2::SelectLetter(int position) {
    // Choosing another letter draws a new card. Choosing the same one skips UpdateLetter, because
    // in the one-picture mode that could swap the picture for another variant.
    if (letterOrder_ != position) {
        letterOrder_ = position;
        UpdateLetter();
        return;
    }
    // The card on show: the same pictures, said again, under the cover even during auto-play.
    if (!mode_) return;
    if (auto* frame = AlphabetScreen::frame(engine())) frame->WaitForAnswer(mode_->answer);
    // Replaces speech still pending for this card, so repeated taps restart the reading instead of
    // stacking up.
    scheduleSpeech(kLetterDelay, kFirstPictureDelay);
}

void LetterSelect2::SelectNextLetter() {
    // Wraps from Z (25) to A (0); there is only one case here, so no halves are kept apart.
    letterOrder_ = letterOrder_ == AlphabetScreen::kLetters - 1 ? 0 : letterOrder_ + 1;
    UpdateLetter();
}

void LetterSelect2::SelectPreviousLetter() {
    letterOrder_ = letterOrder_ == 0 ? AlphabetScreen::kLetters - 1 : letterOrder_ - 1;
    UpdateLetter();
}

void LetterSelect2::ReadLetter() {
    // Says whichever letter is selected when the timer fires, then bounces the letter picture.
    AlphabetScreen::say(engine(), selectedLetter_);
    ProgressLog::letterHeard(engine().prefs(), selectedLetter_);
    AlphabetScreen::bounce(engine(), kLetterImage);
}

void LetterSelect2::ReadDescription(int picture) {
    AlphabetScreen::say(engine(), description(picture));
    AlphabetScreen::bounce(engine(), pictureObject(picture));
}

void LetterSelect2::AutoPlay() {
    auto_ = true;
    if (auto* button = autoButton_.get()) button->setActive(false);
    if (auto* button = stopAutoButton_.get()) button->setActive(true);
    // Each repeat goes through UpdateLetter, which drops what is left of the last card's speech
    // and queues that of the new one.
    invokeRepeating("SelectNextLetter", kAutoFirstDelay, kAutoPeriod);
}

void LetterSelect2::StopAutoPlay() {
    auto_ = false;
    // The card on show keeps its pending speech, so stopping does not cut off its reading;
    // ChangeLetter cancels that separately.
    cancelInvoke("SelectNextLetter");
    if (auto* button = autoButton_.get()) button->setActive(true);
    if (auto* button = stopAutoButton_.get()) button->setActive(false);
}

void LetterSelect2::ChangeLetter(const std::string& inputLetter) {
    if (auto_) {
        StopAutoPlay();
        // A new card would cancel the old speech by itself, but an input that selects nothing
        // would not, and the auto-play card would go on speaking.
        cancelSpeech();
    }
    // Accepts exactly one capital letter: "C" selects position 2, while "c" or "CD" matches none
    // of the branches and leaves the card as it is.
    if (inputLetter.size() == 1 && inputLetter[0] >= 'A' && inputLetter[0] <= 'Z') SelectLetter(inputLetter[0] - 'A');
    else if (inputLetter == "Next") SelectNextLetter();
    else if (inputLetter == "Previous") SelectPreviousLetter();
}

}  // namespace pipit
