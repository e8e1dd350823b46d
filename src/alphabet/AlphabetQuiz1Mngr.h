// The alphabet quiz: a letter is shown and said, three pictures are named, one of which begins
// with the letter. A tap marks the picture right or wrong, praises or encourages, and after a
// right answer the next question comes by itself, at least five letters away from the last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace pipit {

class AlphabetQuiz1Mngr : public platform::Component {
public:
    static constexpr const char* kClassName = "AlphabetQuiz1Mngr";
    static void bind(platform::ClassBinder<AlphabetQuiz1Mngr>& b);

    static constexpr int kOptions = 3;
    static constexpr int kVariants = 3;
    static constexpr int kPraises = 6;
    static constexpr int kEncouragements = 4;
    static constexpr int kNearest = 4;  // a new letter is further than this from the last one
    static constexpr double kCongratsDelay = 1.5;
    static constexpr double kNextQuestionDelay = 2.5;
    // After a wrong answer's encouragement the letter asked is said again, so that a child who
    // cannot read it hears what was asked.
    static constexpr double kQuestionAgainAfter = 2;

    void start() override;
    void validate(platform::FieldReader& reader) override;

    void PrepareNewQuestion();
    void ReadLetter();
    void ReadOption(int option);   // 1, 2 or 3
    void CheckOption(int option);  // 1, 2 or 3
    void Congrats();

private:
    struct Option {
        std::string* letter;
        int32_t* variant;
        platform::ObjectRef* image;
        platform::ObjectRef* label;
        platform::ObjectRef* mark;
    };
    Option option(int number);
    void WrongAnswer();
    // Draws a letter index that `unwanted` refuses, keeping each draw in dummyHolder.
    template <class Refuses>
    int32_t drawLetter(Refuses unwanted);
    void fillOption(int number, int32_t letterIndex);
    std::string optionName(int number);

    std::vector<std::string> letters_;
    int32_t dummyHolder_ = 0;
    int32_t letterOrderInString_ = 0;
    int32_t letterOrderInOptions_ = 0;
    std::string selectedLetter_;
    std::string optionLetter1_, optionLetter2_, optionLetter3_;
    platform::ObjectRef letterInQuestion_;
    platform::ObjectRef option1Image_, option2Image_, option3Image_;
    platform::ObjectRef showLetterDescription_;
    platform::ObjectRef showOptionLetter1_, showOptionLetter2_, showOptionLetter3_;
    platform::ObjectRef Result1_, Result2_, Result3_;
    platform::ObjectRef initiationCover_;
    std::vector<const platform::Picture*> letterImages_;
    std::vector<const platform::Picture*> objectImages_;
    std::vector<const platform::Picture*> results_;
    int32_t objectSelector1_ = 0, objectSelector2_ = 0, objectSelector3_ = 0;
    int32_t yay_ = 0;
    int32_t nay_ = 0;
};

}  // namespace pipit
