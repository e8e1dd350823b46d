// SPDX-License-Identifier: GPL-3.0-or-later
// The number keys: each key from 0 to 20 says its number, and a toggle reads 1 to 20 in order, one
// every 2 s, bouncing each number's key as it is said. The toggle, or any key from 2 to 20, stops
// the reading; 0 and 1 speak over it. Every reading starts again at 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/NumberActivity.h"
#include "platform/core/Assets.h"

namespace platform {
class Image;
}

namespace pipit {

class NumberReader : public NumberActivity {
public:
    static constexpr const char* kClassName = "NumberReader";
    static void bind(platform::ClassBinder<NumberReader>& b);

    static constexpr int kFirst = 1;
    static constexpr int kLast = 20;
    static constexpr double kFirstReading = 0.1;
    static constexpr double kPeriod = 2;
    // The scene whose keys are read one at a time only, without the toggle.
    static constexpr const char* kKeysOnlyScene = "Type";

    void start() override;
    void validate(platform::FieldReader& reader) override;

    void Read(int number);  // Read0 ... Read20
    void ReadAlphabet();
    void ReadNext();

private:
    void stopReading();

    const platform::Picture* readOn_ = nullptr;
    const platform::Picture* readOff_ = nullptr;
    platform::ObjectRef readNumbersButton_;
    std::vector<platform::ObjectRef> numbers_;
    bool isReadingNumbers_ = false;
    platform::CompRef<platform::Image> readButtonImage_;
    int32_t counter_ = kFirst;
    std::string sceneName_;
};

}  // namespace pipit
