// SPDX-License-Identifier: GPL-3.0-or-later
// The number flashcards: one big picture of a number from 1 to 10, spoken half a second after it
// is shown; ten number buttons, next and previous round the ten, and an auto-play every 4 s.
#pragma once

#include "numbers/NumberCards.h"

namespace pipit {

class NumberSelect1 : public NumberCards {
public:
    static constexpr const char* kClassName = "NumberSelect1";
    static void bind(platform::ClassBinder<NumberSelect1>& b);

    NumberSelect1();
};

}  // namespace pipit
