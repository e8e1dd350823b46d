// The numbers quiz: "Find the number 7", said and written, and three floating balloons with three
// different numbers. The right balloon bounces, says its number and rises away, and 2.8 s later
// the balloons come back with a new number (never the one just asked); a wrong balloon shakes and
// an encouragement is said. Every third right answer, from the second on, is praised.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/Balloon.h"
#include "numbers/NumberActivity.h"

namespace pipit {

class NumbersQuiz1Mngr : public NumberActivity {
public:
    static constexpr const char* kClassName = "NumbersQuiz1Mngr";
    static void bind(platform::ClassBinder<NumbersQuiz1Mngr>& b);

    static constexpr int kNumbers = 10;
    static constexpr size_t kBalloons = 3;
    static constexpr const char* kQuestion = "Find the number ";
    static constexpr double kFirstQuestionDelay = 3;
    static constexpr double kNewQuestionAfter = 2.8;
    static constexpr double kRiseAfter = 1.3;
    static constexpr double kFloatAgainAfter = 0.5;
    // After a wrong answer's encouragement the question is said again: a child who cannot read the
    // banner hears which number was asked.
    static constexpr double kQuestionAgainAfter = 2;

    NumbersQuiz1Mngr();

    void start() override;
    void validate(platform::FieldReader& reader) override;

    void CheckOption(size_t balloon);  // CheckOption1 ... CheckOption3, balloon 0 ... 2
    void PrepareNewQuestion();
    void ReadLetter();
    void Congrats();
    void WrongAnswer();
    void UpupBaloon(size_t balloon);
    void ContinueFloatingBaloon(size_t balloon);

private:
    // Draws an index into letters, again while its name is one of `taken`.
    int drawIndexOtherThan(const std::vector<std::string>& taken);
    void give(size_t balloon, int index);

    std::vector<std::string> letters_;
    int32_t dummyHolder_ = 0;
    int32_t letterOrderInString_ = 0;
    int32_t letterOrderInOptions_ = 0;
    std::string selectedLetter_;
    std::array<std::string, kBalloons> optionLetters_;
    platform::ObjectRef letterInQuestion_;
    std::array<Balloon, kBalloons> balloons_;
    std::vector<const platform::Picture*> letterImages_;
    int32_t yay_ = 0;
    int32_t i_ = 0;
    int32_t nay_ = 0;
};

}  // namespace pipit
