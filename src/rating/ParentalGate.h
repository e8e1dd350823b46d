// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-up check before anything leaves the child's world (a store page, the privacy policy):
// a small panel asks the parent to tap a number written in words ("forty-seven") among four
// numbers in digits, which a child who cannot read yet cannot do. One try per showing: any answer
// closes it, and only the right one goes on to what the button asked for. The same panel can
// also tell the parent something instead (the store could not be opened) until they close it.
// The panel's close button (bound to Close) serves both.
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

    // The numbers asked for: two words each ("forty-seven"), never a round ten.
    static constexpr int kLowest = 21;
    static constexpr int kHighest = 99;

    // The live gate of the scene, or null.
    static ParentalGate* in(platform::Engine& engine);
    // "forty-seven" for 47; 0 to 99.
    static std::string numberWords(int number);

    // Shows a new question; a right answer runs `then` once. A question already showing is replaced.
    void ask(std::function<void()> then);
    // Shows `line` with a close button in place of the question.
    void tell(const std::string& line);
    bool showing() const;

    void Answer(const std::string& answer);
    void Close();

    void validate(platform::FieldReader& reader) override;

private:
    void show(bool question);

    platform::ObjectRef panel_;
    platform::CompRef<platform::Text> question_;
    std::vector<platform::ObjectRef> choices_;  // buttons binding Answer, each with a Text label
    platform::CompRef<platform::Text> notice_;
    std::string expected_;
    std::function<void()> then_;
};

}  // namespace pipit
