// SPDX-License-Identifier: GPL-3.0-or-later
// The letter flashcards: one big letter at a time in capitals or small letters, spoken by its
// capital's name; letter buttons of the case on show, next and previous with wrap-around in that
// case, auto-play, and the case switch that keeps the letter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace pipit {

class LetterSelect1 : public platform::Component {
public:
    static constexpr const char* kClassName = "LetterSelect1";
    static void bind(platform::ClassBinder<LetterSelect1>& b);

    static constexpr double kFirstReadDelay = 2;
    static constexpr double kReadDelay = 0.5;
    static constexpr double kAutoFirstDelay = 0.5;
    static constexpr double kAutoPeriod = 4;
    static constexpr const char* kAnswer = "ChangeLetters";

    LetterSelect1();

    void start() override;
    void validate(platform::FieldReader& reader) override;

    // Position p of the alphabet (A is 0) in the case on show.
    void SelectLetter(int position);
    void SelectNextLetter();
    void SelectPreviousLetter();
    void ReadLetter();
    void AutoPlay();
    void StopAutoPlay();
    void ChangeLetter(const std::string& inputLetter);
    void UpperLowerCaseSwitch();

private:
    void UpdateLetter();
    // The first index of the half on show: 0 for capitals, 26 for small letters.
    int32_t halfStart() const { return letterOrder_ < 26 ? 0 : 26; }

    std::vector<const platform::Picture*> ABC_;
    std::vector<std::string> Letters_;
    int32_t letterOrder_ = 0;
    std::string selectedLetter_;
    std::string pronouncedlLetter_;
    bool auto_ = false;
    platform::ObjectRef autoButton_;
    platform::ObjectRef stopAutoButton_;
    platform::ObjectRef upperCaseScroller_;
    platform::ObjectRef lowerCaseScroller_;
    bool uppercase_ = false;
};

}  // namespace pipit
