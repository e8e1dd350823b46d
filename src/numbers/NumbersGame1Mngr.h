// SPDX-License-Identifier: GPL-3.0-or-later
// The balloon game: ten floating balloons carry the numbers 1 to 10 in a random arrangement, the
// balloon with 1 shows where to begin, and the child pops them in counting order. The next number
// bounces, is said and rises away; any other balloon shakes and an encouragement is said. After
// the tenth, a bird celebrates (the right and the left one take turns) with a praise, and 6 s
// after the last pop the balloons come back with a new arrangement.
//
// A balloon already popped takes no more taps: one tapped while it rises away would otherwise
// count as wrong, stop rising and float back to its place for the rest of the game.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "numbers/Balloon.h"
#include "numbers/NumberActivity.h"

namespace pipit {

class NumbersGame1Mngr : public NumberActivity {
public:
    static constexpr const char* kClassName = "NumbersGame1Mngr";
    static void bind(platform::ClassBinder<NumbersGame1Mngr>& b);

    static constexpr size_t kBalloons = 10;
    static constexpr int kAllPopped = static_cast<int>(kBalloons) + 1;
    static constexpr const char* kHintClip = "AlbhabetSongButtonAnimation";
    static constexpr double kRiseAfter = 1;
    static constexpr double kFloatAgainAfter = 0.5;
    static constexpr double kPraiseAfter = 1.5;
    static constexpr double kNewGameAfter = 6;

    NumbersGame1Mngr();

    void start() override;
    void validate(platform::FieldReader& reader) override;

    void CheckOption(size_t balloon);  // CheckOption1 ... CheckOption10, balloon 0 ... 9
    void PrepareNewGame();
    void Congrats();
    void CongratsSpech();
    void WrongAnswer();
    void UpupAway(size_t balloon);
    void ContinueFloatingBaloon(size_t balloon);

private:
    bool dealtBefore(int number, size_t balloon) const;
    void endHint(size_t balloon) const;

    std::vector<int32_t> numbers_;
    std::array<Balloon, kBalloons> balloons_;
    int32_t dummyHolder_ = 0;
    std::array<int32_t, kBalloons> balloonNumbers_{};
    platform::ObjectRef rightBird_;
    platform::ObjectRef leftBird_;
    std::vector<const platform::Picture*> numberImages_;
    int32_t killOrder_ = 1;
    int32_t nay_ = 0;
    int32_t yay_ = 0;
    int32_t birdSelector_ = 1;
};

}  // namespace pipit
