// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumbersQuiz1Mngr.h"

#include <algorithm>

#include "audio/NumbersAudioManager.h"
#include "common/IndexedLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Text.h"
#include "progress/ProgressLog.h"

namespace pipit {

namespace {

// Runs a quiz of endless rounds in which one of three balloons carries the number asked for. start
// fills the list of number names, and PrepareNewQuestion then draws the answer, deals the balloons
// and schedules the reading of the question. CheckOption compares the tapped balloon's text with
// selectedLetter_: a wrong tap schedules the question again, while a right one cancels it and sets
// timers for the rise, the praise and the next question. Timers find their steps by name, so those
// names must match the operations registered in bind.
constexpr std::array<const char*, NumbersQuiz1Mngr::kBalloons> kFloatingClips{"FloatingBaloon1", "FloatingBaloon2",
                                                                              "FloatingBaloon3"};
// The third balloon's praise comes half a second later than the others'.
constexpr std::array<double, NumbersQuiz1Mngr::kBalloons> kCongratsAfter{1.3, 1.3, 1.8};
constexpr int kPraiseEvery = 3;
constexpr int kPraises = 6;  // RightAnswer1 ... RightAnswer6

// Makes one-based names from zero-based indexes: ("CheckOption", 0) gives "CheckOption1".
std::string numbered(const char* prefix, size_t k) { return prefix + std::to_string(k + 1); }

}  // namespace

NumbersQuiz1Mngr::NumbersQuiz1Mngr() {
    for (size_t k = 0; k < kBalloons; ++k) balloons_[k].floatingClip = kFloatingClips[k];
}

void NumbersQuiz1Mngr::bind(platform::ClassBinder<NumbersQuiz1Mngr>& b) {
    b.state("letters", &NumbersQuiz1Mngr::letters_)
        .state("dummyHolder", &NumbersQuiz1Mngr::dummyHolder_)
        .field("letterOrderInString", &NumbersQuiz1Mngr::letterOrderInString_)
        .state("letterOrderInOptions", &NumbersQuiz1Mngr::letterOrderInOptions_)
        .state("selectedLetter", &NumbersQuiz1Mngr::selectedLetter_);
    for (size_t k = 0; k < kBalloons; ++k)
        b.stateAt(numbered("optionLetter", k), [k](auto& quiz) -> auto& { return quiz.optionLetters_[k]; });
    b.field("letterInQuestion", &NumbersQuiz1Mngr::letterInQuestion_);
    // The digit stands inside these names, as in "option1Image", so numbered, which puts it at the
    // end, does not serve here.
    for (size_t k = 0; k < kBalloons; ++k)
        b.fieldAt("option" + std::to_string(k + 1) + "Image", [k](auto& quiz) -> auto& { return quiz.balloons_[k].picture; });
    for (size_t k = 0; k < kBalloons; ++k)
        b.fieldAt(numbered("Frame", k), [k](auto& quiz) -> auto& { return quiz.balloons_[k].frame; });
    b.field("letterImages", &NumbersQuiz1Mngr::letterImages_);
    for (size_t k = 0; k < kBalloons; ++k)
        b.stateAt("baloon" + std::to_string(k + 1) + "position", [k](auto& quiz) -> auto& { return quiz.balloons_[k].position; });
    b.state("yay", &NumbersQuiz1Mngr::yay_).state("i", &NumbersQuiz1Mngr::i_).state("nay", &NumbersQuiz1Mngr::nay_);

    using Run = std::function<void(NumbersQuiz1Mngr&)>;
    for (size_t k = 0; k < kBalloons; ++k) {
        b.op(numbered("CheckOption", k), Run([k](NumbersQuiz1Mngr& quiz) { quiz.CheckOption(k); }));
        b.op(numbered("UpupBaloon", k), Run([k](NumbersQuiz1Mngr& quiz) { quiz.UpupBaloon(k); }));
        b.op(numbered("ContinueFloatingBaloon", k), Run([k](NumbersQuiz1Mngr& quiz) { quiz.ContinueFloatingBaloon(k); }));
    }
    b.op("PrepareNewQuestion", &NumbersQuiz1Mngr::PrepareNewQuestion)
        .op("ReadLetter", &NumbersQuiz1Mngr::ReadLetter)
        .op("Congrats", &NumbersQuiz1Mngr::Congrats)
        .op("WrongAnswer", &NumbersQuiz1Mngr::WrongAnswer);

    b.sounds<NumbersAudioManager>()
        .family("", 1, kNumbers)
        .family("FindTheNumber", 1, kNumbers)
        .family("RightAnswer", 1, kPraises)
        .family("WrongAnswer", 1, kEncouragements)
        .series(platform::SoundUse::numbered("WrongAnswer", 1, kEncouragements), kQuestionAgainAfter)
        .name("blink");
}

void NumbersQuiz1Mngr::validate(platform::FieldReader& reader) {
    // Any of the ten numbers can be dealt, so each needs a picture; extra entries are accepted.
    if (letterImages_.size() >= static_cast<size_t>(kNumbers)) return;
    reader.push("letterImages");
    reader.fail("has " + std::to_string(letterImages_.size()) + " pictures for the " + std::to_string(kNumbers) +
                " numbers: entry i is the number i+1");
    reader.pop();
}

void NumbersQuiz1Mngr::start() {
    // Done before PrepareNewQuestion, which sets the balloons floating.
    for (auto& balloon : balloons_) balloon.rememberPosition();
    letters_.clear();
    // The names are decimal text, with entry i holding i + 1: entry 6 is "7". The same text is
    // compared in CheckOption and appended to sound names.
    for (int n = 1; n <= kNumbers; ++n) letters_.push_back(std::to_string(n));
    PrepareNewQuestion();
    // Starting at 1 instead of 0 brings the first praise forward to the second right answer.
    i_ = 1;
}

void NumbersQuiz1Mngr::PrepareNewQuestion() {
    // Draws an index from 0 to 9, passing the previous one so that the same number is not asked
    // twice running. The value is an index, not the number: 6 asks for "7".
    const int asked = drawOtherThan(0, kNumbers, letterOrderInString_);
    dummyHolder_ = asked;
    letterOrderInString_ = asked;
    selectedLetter_ = letters_[static_cast<size_t>(asked)];
    if (auto* line = letterInQuestion_.get())
        if (auto* text = line->get<platform::Text>()) text->setText(kQuestion + selectedLetter_);

    // Holds the answer's place counted from 1, while the balloons are counted from 0: a draw of 2
    // puts the answer on balloons_[1].
    letterOrderInOptions_ = engine().random().range(1, static_cast<int>(kBalloons) + 1);
    const auto answer = static_cast<size_t>(letterOrderInOptions_ - 1);
    give(answer, asked);
    // The two other numbers go to the other balloons, the lower-numbered balloon first.
    std::vector<std::string> taken{selectedLetter_};
    // taken grows with each balloon dealt, which keeps the three numbers different. If "7" is the
    // answer on balloon 1, balloon 0 might draw "3", and balloon 2 then avoids both "7" and "3".
    for (size_t k = 0; k < kBalloons; ++k) {
        if (k == answer) continue;
        const int index = drawIndexOtherThan(taken);
        give(k, index);
        taken.push_back(letters_[static_cast<size_t>(index)]);
    }

    // The question waits 3 s as long as introductionOver() is false; after that it is read with no
    // delay.
    invoke("ReadLetter", introductionOver() ? 0 : kFirstQuestionDelay);
    for (const auto& balloon : balloons_) balloon.floatFromStart();
}

// Draws again until the name is free. At most two of the ten names are taken when it is called, so
// a free one exists and the loop can end. dummyHolder_ is overwritten by each draw, rejected ones
// included.
int NumbersQuiz1Mngr::drawIndexOtherThan(const std::vector<std::string>& taken) {
    auto isTaken = [&](int index) {
        return std::find(taken.begin(), taken.end(), letters_[static_cast<size_t>(index)]) != taken.end();
    };
    do {
        dummyHolder_ = engine().random().range(0, kNumbers);
    } while (isTaken(dummyHolder_));
    return dummyHolder_;
}

// The text decides whether a tap is right and the picture is what the balloon shows, so both come
// from the same index. The text is stored even when no picture is found.
void NumbersQuiz1Mngr::give(size_t balloon, int index) {
    optionLetters_[balloon] = letters_[static_cast<size_t>(index)];
    if (const auto* picture = entryAt(*this, letterImages_, "letterImages", index)) balloons_[balloon].show(*picture);
}

void NumbersQuiz1Mngr::ReadLetter() {
    // The banner and its speaker say the question once, also when it is about to be said again
    // after a wrong answer.
    cancelInvoke("ReadLetter");
    play("FindTheNumber" + selectedLetter_);
}

void NumbersQuiz1Mngr::CheckOption(size_t balloon) {
    if (optionLetters_[balloon] != selectedLetter_) {
        balloons_[balloon].play(Balloon::kWrongClip);
        invoke(numbered("ContinueFloatingBaloon", balloon), kFloatAgainAfter);
        WrongAnswer();
        // Drops a reading still pending from an earlier tap, so several wrong taps in a row lead
        // to one repeat, 2 s after the last of them.
        cancelInvoke("ReadLetter");
        invoke("ReadLetter", kQuestionAgainAfter);
        return;
    }
    waitForAnswer("Right_Quiz1");
    cancelInvoke("ReadLetter");  // answered: the question is not asked again
    balloons_[balloon].play(Balloon::kSelectClip);
    play(selectedLetter_);
    ProgressLog::numberRight(engine().prefs(), selectedLetter_);
    // The delays set the order: the balloon rises at 1.3 s, Congrats runs at 1.3 or 1.8 s, and the
    // next question comes at 2.8 s, after both.
    invoke("PrepareNewQuestion", kNewQuestionAfter);
    invoke(numbered("UpupBaloon", balloon), kRiseAfter);
    invoke("Congrats", kCongratsAfter[balloon]);
}

void NumbersQuiz1Mngr::Congrats() {
    // Counts right answers up to 3 and starts again from 0. With i_ at 1 after start, the second
    // right answer reaches 3 and is praised, then the fifth and the eighth.
    if (++i_ != kPraiseEvery) return;
    i_ = 0;
    // Covers praises 1 to 6 and passes in the last one to avoid a repeat; the initial 0 lies
    // outside the range.
    yay_ = drawOtherThan(1, kPraises + 1, yay_);
    play("RightAnswer" + std::to_string(yay_));
}

void NumbersQuiz1Mngr::WrongAnswer() { encourage(nay_); }

void NumbersQuiz1Mngr::UpupBaloon(size_t balloon) {
    balloons_[balloon].play(Balloon::kRisingClip);
    play("blink");
}

void NumbersQuiz1Mngr::ContinueFloatingBaloon(size_t balloon) { balloons_[balloon].floatAgain(); }

}  // namespace pipit
