// SPDX-License-Identifier: GPL-3.0-or-later
// The letter tracing screen, "AlphabetTracing": the 26 capitals and the 26 small letters as
// templates (capitals at 0..25, small letters at 26..51), a strip of letter buttons for each case
// and the case button that swaps the strips and keeps the letter. Every letter is spoken by its
// capital's name from the alphabet bank.
#pragma once

#include <vector>

#include "tracing/TracingScreen.h"

namespace platform {
class Image;
}

namespace pipit {

class AlphabetTracingUIMngr : public TracingScreen {
public:
    static constexpr const char* kClassName = "AlphabetTracingUIMngr";
    static void bind(platform::ClassBinder<AlphabetTracingUIMngr>& b);

    static const Table& table();

    AlphabetTracingUIMngr() : TracingScreen(table()) {}

    void start() override;

    void UpperLowerSwitch();

    bool upperCase() const { return upperCase_; }

protected:
    void play(const std::string& name) override;

private:
    platform::ObjectRef lowerCaseScroller_;
    platform::ObjectRef upperCaseScroller_;
    platform::ObjectRef upperLowerSwitchButton_;
    std::vector<const platform::Picture*> buttonSwitchSprites_;
    platform::CompRef<platform::Image> upperLowerButtonImage_;
    bool upperCase_ = true;
};

}  // namespace pipit
