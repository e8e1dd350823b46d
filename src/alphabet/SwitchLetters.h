// SPDX-License-Identifier: GPL-3.0-or-later
// The case switch of a screen of letter keys: swaps the capital panel and the small-letter panel
// and flips the frame's case, which the alphabet reader reads to know which keys show. It shows
// no letter, says nothing and raises no cover.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace pipit {

class SwitchLetters : public platform::Component {
public:
    static constexpr const char* kClassName = "SwitchLetters";
    static void bind(platform::ClassBinder<SwitchLetters>& b);

    void start() override;

    void switchUpperLowerCase();

private:
    platform::ObjectRef upperCasePanel_;
    platform::ObjectRef lowerCasePanel_;
    bool uppercase_ = false;
};

}  // namespace pipit
