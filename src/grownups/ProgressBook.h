// SPDX-License-Identifier: GPL-3.0-or-later
// What the child has learnt, as a grown-up sees it in their corner: the 26 letters and the
// numbers 1 to 20 as cells that show a mark for heard, answered right and traced to a star, the
// topics opened with how many of their cards were seen, and the minutes played on each of the
// last 14 days as bars. Everything is read from the preference store when the corner opens and
// after a reset; the layout (cells, marks, chips, bars) is authored by the scene's generator.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"

namespace pipit {

class ProgressBook : public platform::Component {
public:
    static constexpr const char* kClassName = "ProgressBook";
    static void bind(platform::ClassBinder<ProgressBook>& b);

    static constexpr int kLetters = 26;
    static constexpr int kNumbers = 20;
    static constexpr int kDays = 14;

    // Reads the store again and shows it.
    void refresh();
    // "no play yet", "1 minute", "12 minutes".
    static std::string minutesInWords(int minutes);

    void start() override;
    void validate(platform::FieldReader& reader) override;

private:
    using Objects = std::vector<platform::ObjectRef>;
    // Cell i gets the marks of the items met: heard[i], right[i], traced[i].
    void showGrid(const Objects& cards, const Objects& heardMarks, const Objects& rightMarks,
                  const Objects& tracedMarks, const std::vector<bool>& heard, const std::vector<bool>& right,
                  const std::vector<bool>& traced);
    void showTopics();
    void showDays();

    Objects letterCards_, letterHeard_, letterRight_, letterTraced_;
    Objects numberCards_, numberHeard_, numberRight_, numberTraced_;
    std::vector<std::string> topicScenes_;
    std::vector<int32_t> topicCards_;
    Objects topicChips_;  // each an Image, with a Text child for the count
    Objects dayBars_;     // a bar whose top anchor is its share of the tallest day
    std::vector<platform::CompRef<platform::Text>> dayLabels_;
    platform::CompRef<platform::Text> todayText_;
    platform::Color untouched_{1, 1, 1, 1}, begun_{1, 0.95, 0.78, 1}, complete_{0.78, 0.93, 0.72, 1};

    // What the harness reads.
    std::vector<std::string> lettersHeard_, lettersRight_, lettersTraced_, topicsOpened_;
    std::vector<int32_t> numbersHeard_, numbersRight_, numbersTraced_;
    int32_t minutesToday_ = 0;
};

}  // namespace pipit
