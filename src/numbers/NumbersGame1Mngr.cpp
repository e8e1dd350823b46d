// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumbersGame1Mngr.h"

#include <string>

#include "audio/NumbersAudioManager.h"
#include "common/IndexedLookup.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "progress/ProgressLog.h"

namespace pipit {

namespace {

// Four floating clips shared among the ten balloons, so neighbours never float in step.
constexpr std::array<const char*, NumbersGame1Mngr::kBalloons> kFloatingClips{
    "FloatingBaloon1", "FloatingBaloon2", "FloatingBaloon3", "FloatingBaloon4", "FloatingBaloon3",
    "FloatingBaloon2", "FloatingBaloon1", "FloatingBaloon2", "FloatingBaloon3", "FloatingBaloon1"};
constexpr int kPraises = 5;  // RightAnswer_NextQuestion1 ... RightAnswer_NextQuestion5
// The two values of birdSelector_, which holds the bird that celebrates next.
constexpr int kRightBird = 1;
constexpr int kLeftBird = 2;

// Turns a zero-based index into a one-based name: ("baloon", 0, "NumberInt") gives
// "baloon1NumberInt". bind registers the operations through it and the timed calls build their
// names with it, so both sides agree.
std::string numbered(const std::string& prefix, size_t k, const std::string& suffix = {}) {
    return prefix + std::to_string(k + 1) + suffix;
}

}  // namespace

NumbersGame1Mngr::NumbersGame1Mngr() {
    for (size_t k = 0; k < kBalloons; ++k) balloons_[k].floatingClip = kFloatingClips[k];
}

void NumbersGame1Mngr::bind(platform::ClassBinder<NumbersGame1Mngr>& b) {
    b.state("numbers", &NumbersGame1Mngr::numbers_);
    // The loops of this method capture k by value, which leaves each accessor tied to its own
    // balloon after the loop has moved on.
    for (size_t k = 0; k < kBalloons; ++k)
        b.fieldAt(numbered("Frame", k), [k](auto& game) -> auto& { return game.balloons_[k].frame; });
    b.state("dummyHolder", &NumbersGame1Mngr::dummyHolder_);
    for (size_t k = 0; k < kBalloons; ++k)
        b.stateAt(numbered("baloon", k, "NumberInt"), [k](auto& game) -> auto& { return game.balloonNumbers_[k]; });
    for (size_t k = 0; k < kBalloons; ++k)
        b.fieldAt(numbered("baloon", k, "NumberObject"), [k](auto& game) -> auto& { return game.balloons_[k].picture; });
    b.field("rightBird", &NumbersGame1Mngr::rightBird_)
        .field("leftBird", &NumbersGame1Mngr::leftBird_)
        .field("numberImages", &NumbersGame1Mngr::numberImages_);
    for (size_t k = 0; k < kBalloons; ++k)
        b.stateAt(numbered("baloon", k, "position"), [k](auto& game) -> auto& { return game.balloons_[k].position; });
    b.state("killOrder", &NumbersGame1Mngr::killOrder_)
        .state("nay", &NumbersGame1Mngr::nay_)
        .state("yay", &NumbersGame1Mngr::yay_)
        .state("birdSelector", &NumbersGame1Mngr::birdSelector_);

    using Run = std::function<void(NumbersGame1Mngr&)>;
    for (size_t k = 0; k < kBalloons; ++k) {
        // UpupAway and ContinueFloatingBaloon take a balloon index, but a timed call carries only
        // a name; one operation per balloon puts the index into the name.
        b.op(numbered("CheckOption", k), Run([k](NumbersGame1Mngr& game) { game.CheckOption(k); }));
        b.op(numbered("UpupAway", k), Run([k](NumbersGame1Mngr& game) { game.UpupAway(k); }));
        b.op(numbered("ContinueFloatingBaloon", k), Run([k](NumbersGame1Mngr& game) { game.ContinueFloatingBaloon(k); }));
    }
    b.op("PrepareNewGame", &NumbersGame1Mngr::PrepareNewGame)
        .op("Congrats", &NumbersGame1Mngr::Congrats)
        .op("CongratsSpech", &NumbersGame1Mngr::CongratsSpech)
        .op("WrongAnswer", &NumbersGame1Mngr::WrongAnswer);

    b.sounds<NumbersAudioManager>()
        .family("", 1, static_cast<int>(kBalloons))
        .family("RightAnswer_NextQuestion", 1, kPraises)
        .family("WrongAnswer", 1, kEncouragements)
        .name("blink");
}

void NumbersGame1Mngr::validate(platform::FieldReader& reader) {
    // More than ten pictures pass; with nine, the deal would have no picture for number 10, so the
    // shortage is reported against the field.
    if (numberImages_.size() >= kBalloons) return;
    reader.push("numberImages");
    reader.fail("has " + std::to_string(numberImages_.size()) + " pictures for the " + std::to_string(kBalloons) +
                " numbers: entry i is the number i+1");
    reader.pop();
}

void NumbersGame1Mngr::start() {
    numbers_.clear();
    for (int n = 1; n <= static_cast<int>(kBalloons); ++n) numbers_.push_back(n);
    // The positions are recorded before PrepareNewGame starts the floating clips.
    for (auto& balloon : balloons_) balloon.rememberPosition();
    PrepareNewGame();
    birdSelector_ = kRightBird;
}

// Looks only at the balloons below the given one, because the entries from there on still hold the
// numbers of the previous round. For balloon 0 the loop is empty and the answer is false.
bool NumbersGame1Mngr::dealtBefore(int number, size_t balloon) const {
    for (size_t k = 0; k < balloon; ++k)
        if (balloonNumbers_[k] == number) return true;
    return false;
}

// Deals by drawing again until the number is not yet on a lower balloon. This ends because
// numbers_ holds ten different numbers for ten balloons: even the last balloon has one left to
// find. start must have filled numbers_ first.
void NumbersGame1Mngr::PrepareNewGame() {
    const int count = static_cast<int>(numbers_.size());
    for (size_t k = 0; k < kBalloons; ++k) {
        do {
            dummyHolder_ = engine().random().range(0, count);
        } while (dealtBefore(numbers_[static_cast<size_t>(dummyHolder_)], k));
        balloonNumbers_[k] = numbers_[static_cast<size_t>(dummyHolder_)];
        // One index chooses both the number and its picture: index 6 is number 7 and the seventh
        // picture. Without a picture the balloon still holds its number.
        if (const auto* picture = entryAt(*this, numberImages_, "numberImages", dummyHolder_)) balloons_[k].show(*picture);
        // The balloon to pop first shows itself.
        if (dummyHolder_ == 0) playClip(balloons_[k].picture.get(), kHintClip);
    }
    for (const auto& balloon : balloons_) balloon.floatFromStart();
    // After a full round killOrder_ stays at 11 until this reset, so each number from 1 to 10
    // counts as popped and CheckOption ignores taps during the celebration.
    killOrder_ = 1;
}

// Sorts a tap by comparing the balloon's number with killOrder_, the next one due. With killOrder_
// at 4, number 3 is ignored, number 7 shakes and number 4 is popped.
void NumbersGame1Mngr::CheckOption(size_t balloon) {
    const int number = balloonNumbers_[balloon];
    if (number < killOrder_) return;  // popped already
    if (number != killOrder_) {
        balloons_[balloon].play(Balloon::kWrongClip);
        invoke(numbered("ContinueFloatingBaloon", balloon), kFloatAgainAfter);
        WrongAnswer();
        return;
    }
    // Only the balloon with number 1 is given the hint clip, so there is nothing to end on later
    // pops.
    if (killOrder_ == 1) endHint(balloon);
    balloons_[balloon].play(Balloon::kSelectClip);
    // The sound and the progress entry need the number just popped, so both come before the
    // increment.
    play(std::to_string(killOrder_));
    ProgressLog::numberRight(engine().prefs(), killOrder_);
    // Raised before Congrats, which compares it with kAllPopped: popping number 10 makes it 11 and
    // starts the celebration. It also makes a second tap on this balloon count as already popped.
    ++killOrder_;
    Congrats();
    invoke(numbered("UpupAway", balloon), kRiseAfter);
}

void NumbersGame1Mngr::endHint(size_t balloon) const {
    auto* picture = balloons_[balloon].picture.get();
    if (!picture) return;
    if (auto* animation = picture->get<platform::Animation>()) animation->Stop(kHintClip);
    // Stopping a clip leaves its last values in place, so the scale is put back to normal here;
    // otherwise the balloon would keep whatever size the hint had reached.
    picture->setScale({1, 1, 1});
}

// Expects killOrder_ to be raised already. Pops one to nine only wait for the short answer; the
// tenth also schedules the praise at 1.5 s and the new deal at 6 s.
void NumbersGame1Mngr::Congrats() {
    if (killOrder_ != kAllPopped) {
        waitForAnswer("Right_Short");
        return;
    }
    waitForAnswer("Right");
    invoke("CongratsSpech", kPraiseAfter);
    invoke("PrepareNewGame", kNewGameAfter);
}

// Each call plays one bird and stores the other for next time. start stores the right bird, so
// that one opens the first celebration.
void NumbersGame1Mngr::CongratsSpech() {
    if (birdSelector_ == kLeftBird) {
        playClip(leftBird_.get(), "LeftBird");
        birdSelector_ = kRightBird;
    } else {
        playClip(rightBird_.get(), "RightBird");
        birdSelector_ = kLeftBird;
    }
    // The bounds cover praises 1 to 5, and the last one is passed in to avoid a repeat. yay_
    // starts at 0, outside that range, so the first draw has nothing to avoid.
    yay_ = drawOtherThan(1, kPraises + 1, yay_);
    play("RightAnswer_NextQuestion" + std::to_string(yay_));
}

void NumbersGame1Mngr::WrongAnswer() { encourage(nay_); }

void NumbersGame1Mngr::UpupAway(size_t balloon) {
    balloons_[balloon].play(Balloon::kRisingClip);
    play("blink");
}

void NumbersGame1Mngr::ContinueFloatingBaloon(size_t balloon) { balloons_[balloon].floatAgain(); }

}  // namespace pipit
