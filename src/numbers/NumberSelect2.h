// SPDX-License-Identifier: GPL-3.0-or-later
// The counting cards: for each number from 1 to 20 its picture and, beside it, a picture of that
// many things; the number is said with a bounce of its picture, then the things ("three ducks")
// with a bounce of theirs. Twenty number buttons (the one of the card on show says it again),
// next and previous round the cards 1 to 10, and an auto-play every 7.5 s.
#pragma once

#include "numbers/NumberCards.h"

namespace pipit {

class NumberSelect2 : public NumberCards {
public:
    static constexpr const char* kClassName = "NumberSelect2";
    static void bind(platform::ClassBinder<NumberSelect2>& b);

    static constexpr const char* kDescriberImage = "DescriberImage1";
    static constexpr const char* kDescriptionPrefix = "describer";
    static constexpr double kDescriptionAfterNumber = 1.5;

    NumberSelect2();

    void validate(platform::FieldReader& reader) override;

    void ReadLetter() override;
    void ReadDescription();

protected:
    void showMore() override;
    void scheduleReading(double numberDelay) override;
    void cancelReading() override;

private:
    std::vector<const platform::Picture*> describer_;
    std::string selectedDescription_;
};

}  // namespace pipit
