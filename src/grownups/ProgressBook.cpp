// SPDX-License-Identifier: GPL-3.0-or-later
#include "grownups/ProgressBook.h"

#include <algorithm>

#include "common/PrefKeys.h"
#include "grownups/PlayTimeLimit.h"
#include "platform/core/Engine.h"
#include "platform/store/DateTimeSource.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/ProgressLog.h"

namespace pipit {

namespace {

// The tallest bar stands for at least this many minutes, so a few minutes look like a few.
constexpr int kChartMinutes = 30;

// A reference that resolves to nothing is skipped, so one unassigned mark doesn't stop the rest of
// a grid from being shown.
void setActive(const platform::ObjectRef& ref, bool active) {
    if (auto* object = ref.get()) object->setActive(active);
}

// The object's own Text wins, then the first direct child that has one. Deeper descendants are not
// searched, so a label nested two levels down is not found.
platform::Text* textOn(platform::SceneObject& object) {
    if (auto* text = object.get<platform::Text>()) return text;
    for (auto* child : object.children())
        if (auto* text = child->get<platform::Text>()) return text;
    return nullptr;
}

template <class T>
bool contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// The names given to field are the ones validate reports, so a renamed field needs its new name
// there too.
void ProgressBook::bind(platform::ClassBinder<ProgressBook>& b) {
    b.field("letterCards", &ProgressBook::letterCards_)
        .field("letterHeardMarks", &ProgressBook::letterHeard_)
        .field("letterRightMarks", &ProgressBook::letterRight_)
        .field("letterTracedMarks", &ProgressBook::letterTraced_)
        .field("numberCards", &ProgressBook::numberCards_)
        .field("numberHeardMarks", &ProgressBook::numberHeard_)
        .field("numberRightMarks", &ProgressBook::numberRight_)
        .field("numberTracedMarks", &ProgressBook::numberTraced_)
        .field("topicScenes", &ProgressBook::topicScenes_)
        .field("topicCards", &ProgressBook::topicCards_)
        .field("topicChips", &ProgressBook::topicChips_)
        .field("dayBars", &ProgressBook::dayBars_)
        .field("dayLabels", &ProgressBook::dayLabels_)
        .field("todayText", &ProgressBook::todayText_)
        .field("untouched", &ProgressBook::untouched_)
        .field("begun", &ProgressBook::begun_)
        .field("complete", &ProgressBook::complete_)
        .state("lettersHeard", &ProgressBook::lettersHeard_)
        .state("lettersRight", &ProgressBook::lettersRight_)
        .state("lettersTraced", &ProgressBook::lettersTraced_)
        .state("numbersHeard", &ProgressBook::numbersHeard_)
        .state("numbersRight", &ProgressBook::numbersRight_)
        .state("numbersTraced", &ProgressBook::numbersTraced_)
        .state("topicsOpened", &ProgressBook::topicsOpened_)
        .state("minutesToday", &ProgressBook::minutesToday_);
}

// Checks array lengths only, not whether the entries are assigned. The show methods skip empty
// references and stop at the shortest array on their own.
void ProgressBook::validate(platform::FieldReader& reader) {
    auto count = [&](const char* field, size_t size, size_t wanted) {
        // The count must match exactly: 27 letter cards are reported just like 25.
        if (size != wanted)
            reader.fail(std::string(field) + ": " + std::to_string(wanted) + " entries, not " + std::to_string(size));
    };
    for (auto [field, list] : {std::pair{"letterCards", &letterCards_}, {"letterHeardMarks", &letterHeard_},
                               {"letterRightMarks", &letterRight_}, {"letterTracedMarks", &letterTraced_}})
        count(field, list->size(), kLetters);
    for (auto [field, list] : {std::pair{"numberCards", &numberCards_}, {"numberHeardMarks", &numberHeard_},
                               {"numberRightMarks", &numberRight_}, {"numberTracedMarks", &numberTraced_}})
        count(field, list->size(), kNumbers);
    // The number of topics is not fixed in code. topicScenes_ sets it, and the other two topic
    // arrays must run parallel to it.
    count("topicCards", topicCards_.size(), topicScenes_.size());
    count("topicChips", topicChips_.size(), topicScenes_.size());
    count("dayBars", dayBars_.size(), kDays);
    count("dayLabels", dayLabels_.size(), kDays);
}

void ProgressBook::start() { refresh(); }

// Zero and negative counts share the wording for no play. Callers pass whole minutes, so 45
// seconds arrives here as 0.
std::string ProgressBook::minutesInWords(int minutes) {
    if (minutes <= 0) return "no play yet";
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// Loads the lists first and draws afterwards, since both grids and showTopics work from the
// members filled here. showDays alone fetches its own data and sets minutesToday_. Each list is
// replaced, not added to, so calling this again after a reset clears old marks.
void ProgressBook::refresh() {
    const auto& store = engine().prefs();
    lettersHeard_ = ProgressLog::letters(store, prefs::kHeardLetters);
    lettersRight_ = ProgressLog::letters(store, prefs::kRightLetters);
    lettersTraced_ = ProgressLog::letters(store, prefs::kTracedLetters);
    // The members are declared with int32_t elements, so the log's vectors of int are copied
    // element by element.
    auto toInts = [](const std::vector<int>& in) { return std::vector<int32_t>(in.begin(), in.end()); };
    numbersHeard_ = toInts(ProgressLog::numbers(store, prefs::kHeardNumbers));
    numbersRight_ = toInts(ProgressLog::numbers(store, prefs::kRightNumbers));
    numbersTraced_ = toInts(ProgressLog::numbers(store, prefs::kTracedNumbers));
    topicsOpened_ = ProgressLog::items(store, prefs::kOpenedTopics);

    // Turns the list of letters met into 26 flags in alphabetical order, so the flag's index is
    // the cell's index: "C" sets flag 2. Only single capitals match, and order or duplicates in
    // the list make no difference.
    auto letterMet = [](const std::vector<std::string>& met) {
        std::vector<bool> out;
        for (char c = 'A'; c <= 'Z'; ++c) out.push_back(contains(met, std::string(1, c)));
        return out;
    };
    showGrid(letterCards_, letterHeard_, letterRight_, letterTraced_, letterMet(lettersHeard_),
             letterMet(lettersRight_), letterMet(lettersTraced_));
    // Number n lands at index n - 1, so 20 sets flag 19. A 0 or a number above kNumbers in the
    // list has no cell and is ignored.
    auto numberMet = [](const std::vector<int32_t>& met) {
        std::vector<bool> out;
        for (int32_t n = 1; n <= kNumbers; ++n) out.push_back(contains(met, n));
        return out;
    };
    showGrid(numberCards_, numberHeard_, numberRight_, numberTraced_, numberMet(numbersHeard_),
             numberMet(numbersRight_), numberMet(numbersTraced_));
    showTopics();
    showDays();
}

void ProgressBook::showGrid(const Objects& cards, const Objects& heardMarks, const Objects& rightMarks,
                            const Objects& tracedMarks, const std::vector<bool>& heard,
                            const std::vector<bool>& right, const std::vector<bool>& traced) {
    // Only the length of heard is taken into account, so right and traced must be at least as
    // long. The calls in refresh keep this by building all three with the same function.
    const size_t n = std::min({cards.size(), heardMarks.size(), rightMarks.size(), tracedMarks.size(), heard.size()});
    for (size_t i = 0; i < n; ++i) {
        setActive(heardMarks[i], heard[i]);
        setActive(rightMarks[i], right[i]);
        setActive(tracedMarks[i], traced[i]);
        // Counts how many of the three marks the cell has, which picks its colour: 0 is untouched,
        // 1 or 2 is begun, 3 is complete. A letter heard and answered right but not traced gives
        // 2, so it shows as begun.
        const int met = int(heard[i]) + int(right[i]) + int(traced[i]);
        if (auto* card = cards[i].get())
            if (auto* image = card->get<platform::Image>()) image->setColor(met == 0 ? untouched_ : met == 3 ? complete_ : begun_);
    }
}

// Index i ties together a topic's scene name, its number of cards and its chip. refresh must have
// filled topicsOpened_ before this runs.
void ProgressBook::showTopics() {
    const auto& store = engine().prefs();
    const size_t n = std::min({topicScenes_.size(), topicCards_.size(), topicChips_.size()});
    for (size_t i = 0; i < n; ++i) {
        auto* chip = topicChips_[i].get();
        if (!chip) continue;
        const bool opened = contains(topicsOpened_, topicScenes_[i]);
        // Caps the logged count at the topic's own number of cards: 12 logged for a topic of 10
        // shows "10/10", not "12/10".
        const int seen = std::min(ProgressLog::cardsSeen(store, topicScenes_[i]), topicCards_[i]);
        if (auto* image = chip->get<platform::Image>())
            image->setColor(!opened ? untouched_ : seen >= topicCards_[i] ? complete_ : begun_);
        if (auto* text = textOn(*chip)) text->setText(std::to_string(seen) + "/" + std::to_string(topicCards_[i]));
    }
}

// Draws one bar per day, oldest first and today last, then the line about today. Bars, day labels
// and seconds share the same index.
void ProgressBook::showDays() {
    const auto* limit = PlayTimeLimit::Instance();
    // Without a PlayTimeLimit the days are all zeros instead of being skipped, so the bars are
    // still set flat and the labels still get their dates.
    const std::vector<int32_t> seconds = limit ? limit->lastDays(kDays) : std::vector<int32_t>(kDays, 0);
    // The last entry is today. Division drops the part minute, so 119 seconds count as 1.
    minutesToday_ = seconds.empty() ? 0 : seconds.back() / 60;
    int tallest = kChartMinutes;
    // The scale grows only when a day passes kChartMinutes. With a longest day of 45 minutes, a
    // day of 15 fills a third of the height; with no day above 30, the same 15 minutes fill half.
    for (int32_t s : seconds) tallest = std::max(tallest, s / 60);
    // Read once before the loop, so all labels count back from the same day even if midnight
    // passes meanwhile.
    const auto now = engine().dates().now();
    for (size_t i = 0; i < dayBars_.size() && i < seconds.size(); ++i) {
        // The share becomes the top anchor, a fraction of the parent's height. On a 30 minute
        // scale, 45 seconds would be 0.025 and is raised to 0.03. The minutes label is set only on
        // a bar that has a RectTransform.
        if (auto* bar = dayBars_[i].get())
            if (auto* box = bar->get<platform::RectTransform>()) {
                // A day played at all shows a sliver, so it is not mistaken for a day without play.
                const float share = seconds[i] > 0 ? std::max(0.03f, float(seconds[i]) / 60.0f / float(tallest)) : 0.0f;
                // Only the height changes; the authored x of the anchor is passed back as it was.
                box->setAnchorMax({box->anchorMax().x, share});
                // The bar's own label: its minutes, none for a day without play.
                if (auto* minutes = textOn(*bar)) minutes->setText(seconds[i] >= 60 ? std::to_string(seconds[i] / 60) : "");
            }
        if (i < dayLabels_.size())
            if (auto* label = dayLabels_[i].get())
                label->setText(std::to_string(now.addDays(static_cast<int>(i) - kDays + 1).civil().day));
    }
    if (auto* text = todayText_.get()) {
        std::string line = "Today: " + minutesInWords(minutesToday_);
        // A limit of zero or less adds nothing. With 12 minutes played and a limit of 30 the line
        // reads "Today: 12 minutes of 30 allowed."
        if (limit && limit->limitMinutes() > 0) line += " of " + std::to_string(limit->limitMinutes()) + " allowed";
        text->setText(line + ".");
    }
}

}  // namespace pipit
