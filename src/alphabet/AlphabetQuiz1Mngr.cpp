// SPDX-License-Identifier: GPL-3.0-or-later
#include "alphabet/AlphabetQuiz1Mngr.h"

#include <array>
#include <cstdlib>

#include "alphabet/AlphabetScreen.h"
#include "audio/AlphabetAudioManager.h"
#include "common/IndexedLookup.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UIManager_v2.h"
#include "progress/ProgressLog.h"

namespace pipit {

namespace {

// Runs a quiz that shows one letter and three object pictures, one of which belongs to that
// letter. A question is drawn in one go, then its letter and options are read aloud by delayed
// calls made by operation name. A right answer leads through Congrats to the next question, while
// a wrong one says an encouragement and schedules the letter again. Both paths share the pending
// ReadLetter call, which has to be cancelled before it is scheduled again or once the question is
// answered.
constexpr const char* kLetterObject = "SelectedLetterImage";
constexpr int kRightMark = 0;
constexpr int kWrongMark = 1;
constexpr const char* kPraise = "RightAnswer";
constexpr const char* kEncouragement = "WrongAnswer";

// When the letter and the three options are said after a question shows: later while the
// frame's introduction still runs.
struct Reading {
    // Has to match an operation name registered in bind, since the reading is scheduled by that
    // text.
    const char* operation;
    double duringIntroduction;
    double afterwards;
};
// Both columns keep the readings 1.5 apart, so the order stays letter, option 1, 2, 3; the
// introduction only shifts them all by 3.
constexpr std::array<Reading, 4> kReadings{{
    {"ReadLetter", 3.5, 0.5},
    {"ReadOption1", 5, 2},
    {"ReadOption2", 6.5, 3.5},
    {"ReadOption3", 8, 5},
}};

std::string optionObject(int number) { return "Option" + std::to_string(number); }

void setText(const platform::ObjectRef& object, const std::string& text) {
    if (auto* o = object.get())
        if (auto* label = o->get<platform::Text>()) label->setText(text);
}

platform::Image* imageOf(const platform::ObjectRef& object) {
    auto* o = object.get();
    return o ? o->get<platform::Image>() : nullptr;
}

}  // namespace

// The strings given to op are the same ones invoke and cancelInvoke use below, so renaming an
// operation means changing both places.
void AlphabetQuiz1Mngr::bind(platform::ClassBinder<AlphabetQuiz1Mngr>& b) {
    b.state("letters", &AlphabetQuiz1Mngr::letters_)
        .state("dummyHolder", &AlphabetQuiz1Mngr::dummyHolder_)
        .field("letterOrderInString", &AlphabetQuiz1Mngr::letterOrderInString_)
        .state("letterOrderInOptions", &AlphabetQuiz1Mngr::letterOrderInOptions_)
        .state("selectedLetter", &AlphabetQuiz1Mngr::selectedLetter_)
        .state("optionLetter1", &AlphabetQuiz1Mngr::optionLetter1_)
        .state("optionLetter2", &AlphabetQuiz1Mngr::optionLetter2_)
        .state("optionLetter3", &AlphabetQuiz1Mngr::optionLetter3_)
        .field("letterInQuestion", &AlphabetQuiz1Mngr::letterInQuestion_)
        .field("option1Image", &AlphabetQuiz1Mngr::option1Image_)
        .field("option2Image", &AlphabetQuiz1Mngr::option2Image_)
        .field("option3Image", &AlphabetQuiz1Mngr::option3Image_)
        .field("showLetterDescription", &AlphabetQuiz1Mngr::showLetterDescription_)
        .field("showOptionLetter1", &AlphabetQuiz1Mngr::showOptionLetter1_)
        .field("showOptionLetter2", &AlphabetQuiz1Mngr::showOptionLetter2_)
        .field("showOptionLetter3", &AlphabetQuiz1Mngr::showOptionLetter3_)
        .field("Result1", &AlphabetQuiz1Mngr::Result1_)
        .field("Result2", &AlphabetQuiz1Mngr::Result2_)
        .field("Result3", &AlphabetQuiz1Mngr::Result3_)
        .field("initiationCover", &AlphabetQuiz1Mngr::initiationCover_)
        .field("letterImages", &AlphabetQuiz1Mngr::letterImages_)
        .field("objectImages", &AlphabetQuiz1Mngr::objectImages_)
        .field("results", &AlphabetQuiz1Mngr::results_)
        .state("objectSelector1", &AlphabetQuiz1Mngr::objectSelector1_)
        .state("objectSelector2", &AlphabetQuiz1Mngr::objectSelector2_)
        .state("objectSelector3", &AlphabetQuiz1Mngr::objectSelector3_)
        .state("yay", &AlphabetQuiz1Mngr::yay_)
        .state("nay", &AlphabetQuiz1Mngr::nay_);
    for (int n = 1; n <= kOptions; ++n) {
        // n is captured by value, so each operation keeps its own option number after the loop has
        // moved on.
        b.op("ReadOption" + std::to_string(n), [n](AlphabetQuiz1Mngr& q) { q.ReadOption(n); });
        b.op("CheckOption" + std::to_string(n), [n](AlphabetQuiz1Mngr& q) { q.CheckOption(n); });
    }
    b.op("PrepareNewQuestion", &AlphabetQuiz1Mngr::PrepareNewQuestion)
        .op("ReadLetter", &AlphabetQuiz1Mngr::ReadLetter)
        .op("Congrats", &AlphabetQuiz1Mngr::Congrats);
    auto& sounds = b.sounds<AlphabetAudioManager>();
    // Declares the names that ReadLetter and optionName build at run time: for A, "A" itself and
    // "describerA0" up to the last variant. A change to how optionName joins its parts must be
    // made here too.
    for (int p = 0; p < AlphabetScreen::kLetters; ++p) {
        const std::string letter = AlphabetScreen::capital(p);
        sounds.name(letter).family("describer" + letter, 0, kVariants - 1);
    }
    sounds.family(kPraise, 1, kPraises).family(kEncouragement, 1, kEncouragements);
    // Each encouragement is over before the letter is said again.
    sounds.series(platform::SoundUse::numbered(kEncouragement, 1, kEncouragements), kQuestionAgainAfter);
}

// The pictures are found by computed index, so these lengths are what keep each letter matched to
// its own pictures.
void AlphabetQuiz1Mngr::validate(platform::FieldReader& reader) {
    AlphabetScreen::expectLength(reader, "letterImages", letterImages_.size(), AlphabetScreen::kLetters,
                                 "letter pictures, A to Z");
    AlphabetScreen::expectLength(reader, "objectImages", objectImages_.size(), AlphabetScreen::kLetters * kVariants,
                                 "three object pictures a letter, A to Z");
    AlphabetScreen::expectLength(reader, "results", results_.size(), 2, "the right mark, then the wrong mark");
}

// Gathers pointers to one option's members, so writing through the result changes the component
// itself. Any number other than 1 or 2 gives the third option.
AlphabetQuiz1Mngr::Option AlphabetQuiz1Mngr::option(int number) {
    switch (number) {
        case 1: return {&optionLetter1_, &objectSelector1_, &option1Image_, &showOptionLetter1_, &Result1_};
        case 2: return {&optionLetter2_, &objectSelector2_, &option2Image_, &showOptionLetter2_, &Result2_};
        default: return {&optionLetter3_, &objectSelector3_, &option3Image_, &showOptionLetter3_, &Result3_};
    }
}

std::string AlphabetQuiz1Mngr::optionName(int number) {
    const Option o = option(number);
    return "describer" + *o.letter + std::to_string(*o.variant);
}

void AlphabetQuiz1Mngr::start() {
    letters_ = AlphabetScreen::capitals();
    PrepareNewQuestion();
}

template <class Refuses>
int32_t AlphabetQuiz1Mngr::drawLetter(Refuses unwanted) {
    // Draws until the predicate accepts, so it must leave at least one letter acceptable or the
    // loop never ends. The accepted index also stays in dummyHolder_, which PrepareNewQuestion
    // reads afterwards.
    do dummyHolder_ = engine().random().range(0, AlphabetScreen::kLetters);
    while (unwanted(dummyHolder_));
    return dummyHolder_;
}

void AlphabetQuiz1Mngr::fillOption(int number, int32_t letterIndex) {
    const Option o = option(number);
    *o.letter = letters_[static_cast<size_t>(letterIndex)];
    *o.variant = engine().random().range(0, kVariants);
    // Pictures lie in groups of kVariants per letter: with three variants, C (index 2) and variant
    // 1 give 3 * 2 + 1 = 7.
    AlphabetScreen::show(*this, imageOf(*o.image), objectImages_, "objectImages", kVariants * letterIndex + *o.variant);
}

void AlphabetQuiz1Mngr::PrepareNewQuestion() {
    // Marks are hidden first, so those of the last question don't show while their pictures are
    // replaced below.
    for (int n = 1; n <= kOptions; ++n)
        if (auto* mark = option(n).mark->get()) mark->setActive(false);

    const int32_t previous = letterOrderInString_;
    // Refuses the previous letter and its neighbours up to kNearest places away on either side.
    // For the first question, the previous index is whatever the field holds at start.
    const int32_t asked = drawLetter([previous](int32_t b) { return std::abs(b - previous) <= kNearest; });
    letterOrderInString_ = asked;
    selectedLetter_ = letters_[static_cast<size_t>(asked)];
    AlphabetScreen::show(*this, imageOf(letterInQuestion_), letterImages_, "letterImages", asked);

    letterOrderInOptions_ = engine().random().range(1, kOptions + 1);
    fillOption(letterOrderInOptions_, asked);
    // The two places left for wrong options, in ascending order: a right answer in place 1 leaves
    // 2 and 3, in place 2 leaves 1 and 3, in place 3 leaves 1 and 2.
    const int first = letterOrderInOptions_ == 1 ? 2 : 1;
    const int last = letterOrderInOptions_ == 3 ? 2 : 3;
    const int32_t firstLetter = drawLetter([&](int32_t d) { return letters_[static_cast<size_t>(d)] == selectedLetter_; });
    fillOption(first, firstLetter);
    // The third letter must differ from both others, so the first wrong option has to be filled
    // before this draw compares against it.
    drawLetter([&](int32_t d) {
        return letters_[static_cast<size_t>(d)] == selectedLetter_ || letters_[static_cast<size_t>(d)] == *option(first).letter;
    });
    fillOption(last, dummyHolder_);

    for (int n = 1; n <= kOptions; ++n)
        AlphabetScreen::show(*this, imageOf(*option(n).mark), results_, "results",
                             n == letterOrderInOptions_ ? kRightMark : kWrongMark);
    setText(showLetterDescription_, selectedLetter_);
    for (int n = 1; n <= kOptions; ++n) setText(*option(n).label, *option(n).letter);

    const auto* frame = engine().findComponent<UIManager_v2>();
    // With no frame found, the introduction counts as still running and the longer delays apply.
    const bool introductionOver = frame && frame->initiationComplete();
    for (const Reading& reading : kReadings)
        invoke(reading.operation, introductionOver ? reading.afterwards : reading.duringIntroduction);
}

void AlphabetQuiz1Mngr::ReadLetter() {
    // A tap on the letter says it once, also while it is about to be said again after a wrong answer.
    cancelInvoke("ReadLetter");
    AlphabetScreen::say(engine(), selectedLetter_);
    AlphabetScreen::bounce(engine(), kLetterObject);
}

void AlphabetQuiz1Mngr::ReadOption(int number) {
    AlphabetScreen::say(engine(), optionName(number));
    AlphabetScreen::bounce(engine(), optionObject(number));
}

// Handles the answer before touching the mark, so an option without a mark object still gets its
// sound and follow-up.
void AlphabetQuiz1Mngr::CheckOption(int number) {
    const Option o = option(number);
    if (*o.letter == selectedLetter_) {
        if (auto* frame = AlphabetScreen::frame(engine())) frame->WaitForAnswer("Right");
        cancelInvoke("ReadLetter");  // answered: the letter is not asked again
        AlphabetScreen::say(engine(), optionName(number));
        ProgressLog::letterRight(engine().prefs(), selectedLetter_);
        invoke("Congrats", kCongratsDelay);
    } else {
        WrongAnswer();
    }
    auto* mark = o.mark->get();
    if (!mark) return;
    // A mark already showing from an earlier tap on this option bounces instead of being activated
    // again.
    if (mark->activeSelf()) {
        if (auto* animation = mark->get<platform::Animation>()) animation->Play(AlphabetScreen::kBounceClip);
    } else {
        mark->setActive(true);
    }
}

void AlphabetQuiz1Mngr::WrongAnswer() {
    if (auto* frame = AlphabetScreen::frame(engine())) frame->WaitForAnswer("Wrong");
    int32_t drawn;
    // Redraws until it differs from the last encouragement, which needs at least two to choose
    // from.
    do drawn = engine().random().range(1, kEncouragements + 1);
    while (drawn == nay_);
    nay_ = drawn;
    AlphabetScreen::say(engine(), kEncouragement + std::to_string(nay_));
    // Dropping the pending reading first makes a second wrong answer restart the wait instead of
    // queueing the letter twice.
    cancelInvoke("ReadLetter");
    invoke("ReadLetter", kQuestionAgainAfter);
}

void AlphabetQuiz1Mngr::Congrats() {
    // The next question is timed from the start of the praise, not from its end, so
    // kNextQuestionDelay has to cover the praise as well.
    invoke("PrepareNewQuestion", kNextQuestionDelay);
    int32_t drawn;
    do drawn = engine().random().range(1, kPraises + 1);
    while (drawn == yay_);
    yay_ = drawn;
    AlphabetScreen::say(engine(), kPraise + std::to_string(yay_));
}

}  // namespace pipit
