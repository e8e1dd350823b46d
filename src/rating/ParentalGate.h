// The grown-up check before anything leaves the child's world (a store page, the privacy policy):
// a small panel writes a three-digit number in words ("three hundred and forty-seven") and the
// parent types its digits on a keypad. A child who cannot read yet has one chance in a thousand
// to type the number by chance, and after two wrong answers the check asks nothing for a minute
// (it says so instead), so tapping on and on does not wear it down. One try per showing: the
// last digit closes it, and only the right number goes on to what the button asked for. The
// same panel can also tell the parent something instead (the store could not be opened) until
// they close it. The panel's close button (bound to Close) serves both.
//
//   if (auto* gate = ParentalGate::in(engine())) gate->ask([] { ... });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"

namespace pipit {

class ParentalGate : public platform::Component {
public:
    static constexpr const char* kClassName = "ParentalGate";
    static void bind(platform::ClassBinder<ParentalGate>& b);

    // The numbers asked for: three digits, none of them 0, so the words have three parts.
    static constexpr int kLowest = 111;
    static constexpr int kHighest = 999;
    // Wrong answers in a row after which no question is asked for kPauseSeconds.
    static constexpr int kWrongAnswersBeforePause = 2;
    static constexpr double kPauseSeconds = 60;
    static constexpr const char* kPausedNotice = "Please wait a minute, then try again.";

    // The live gate of the scene, or null.
    static ParentalGate* in(platform::Engine& engine);
    // "three hundred and forty-seven" for 347; 0 to 999.
    static std::string numberWords(int number);

    // Shows a new question; a right answer runs `then` once. A question already showing is
    // replaced. While the check pauses after wrong answers, it says so instead and runs nothing.
    void ask(std::function<void()> then);
    // Shows `line` with a close button in place of the question.
    void tell(const std::string& line);
    bool showing() const;

    // A key of the keypad: adds its digit to the answer, which is judged at its last digit.
    void TypeDigit(const std::string& digit);
    void Close();

    void validate(platform::FieldReader& reader) override;

private:
    void show(bool question);
    void showTyped();
    void judge();

    platform::ObjectRef panel_;
    platform::CompRef<platform::Text> question_;
    platform::CompRef<platform::Text> typedText_;  // the digits typed so far, and a place for each to come
    std::vector<platform::ObjectRef> keys_;         // ten buttons binding TypeDigit with "0" to "9"
    platform::CompRef<platform::Text> notice_;
    std::string expected_;
    std::string typed_;
    int wrongAnswers_ = 0;
    float pausedUntil_ = 0;  // clock time before which no question is asked
    std::function<void()> then_;
};

}  // namespace pipit
