// SPDX-License-Identifier: GPL-3.0-or-later
#include "rating/ParentalGate.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace pipit {

namespace {

constexpr const char* kAnswer = "Answer";

void setActive(const platform::ObjectRef& ref, bool active) {
    if (auto* object = ref.get()) object->setActive(active);
}

// The label of a choice: the Text on its button or on the first child that has one.
platform::Text* labelOf(platform::SceneObject& choice) {
    if (auto* text = choice.get<platform::Text>()) return text;
    for (auto* child : choice.children())
        if (auto* text = child->get<platform::Text>()) return text;
    return nullptr;
}

// Three other two-digit numbers that look like the asked one: its digits swapped, the next ten,
// a neighbour; then whatever is near, so there are always three.
std::vector<int> lookAlikes(int n) {
    const int swapped = (n % 10) * 10 + n / 10;
    std::vector<int> out;
    for (int candidate : {swapped, n + 10, n - 10, n + 1, n - 1, n + 11, n - 11, n + 2, n - 2}) {
        if (candidate < 10 || candidate > 99 || candidate == n) continue;
        if (std::find(out.begin(), out.end(), candidate) != out.end()) continue;
        out.push_back(candidate);
        if (out.size() == 3) break;
    }
    return out;
}

}  // namespace

void ParentalGate::bind(platform::ClassBinder<ParentalGate>& b) {
    b.field("panel", &ParentalGate::panel_)
        .field("question", &ParentalGate::question_)
        .field("choices", &ParentalGate::choices_)
        .field("notice", &ParentalGate::notice_)
        .state("expected", &ParentalGate::expected_)
        .op(kAnswer, &ParentalGate::Answer)
        .op("Close", &ParentalGate::Close);
}

void ParentalGate::validate(platform::FieldReader& reader) {
    if (choices_.size() < 2) reader.fail("choices: at least two buttons, one of them the right answer");
    reader.push("choices");
    for (size_t i = 0; i < choices_.size(); ++i) {
        auto* choice = choices_[i].get();
        auto* button = choice ? choice->get<platform::Button>() : nullptr;
        const bool answers = button && std::any_of(button->bindings().begin(), button->bindings().end(),
                                                   [](const auto& b) { return b.operation == kAnswer; });
        if (!answers || !labelOf(*choice))
            reader.fail("choice " + std::to_string(i + 1) + " must be a button binding Answer, with a Text label");
    }
    reader.pop();
}

ParentalGate* ParentalGate::in(platform::Engine& engine) { return engine.findComponent<ParentalGate>(); }

std::string ParentalGate::numberWords(int number) {
    static constexpr std::array<const char*, 20> ones{
        "zero",    "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<const char*, 10> tens{"", "", "twenty", "thirty", "forty",
                                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (number < 0 || number > 99) return std::to_string(number);
    if (number < 20) return ones[static_cast<size_t>(number)];
    const std::string ten = tens[static_cast<size_t>(number / 10)];
    return number % 10 ? ten + "-" + ones[static_cast<size_t>(number % 10)] : ten;
}

void ParentalGate::ask(std::function<void()> then) {
    int n = 0;
    do n = engine().random().range(kLowest, kHighest + 1);
    while (n % 10 == 0);
    std::vector<int> numbers = lookAlikes(n);
    numbers.resize(std::min(numbers.size(), choices_.size() - 1));
    numbers.insert(numbers.begin() + engine().random().range(0, static_cast<int>(numbers.size()) + 1), n);

    expected_ = std::to_string(n);
    then_ = std::move(then);
    if (auto* q = question_.get()) q->setText("Tap the number " + numberWords(n) + ".");
    for (size_t i = 0; i < choices_.size(); ++i) {
        auto* choice = choices_[i].get();
        if (!choice) continue;
        choice->setActive(i < numbers.size());
        if (i >= numbers.size()) continue;
        const std::string digits = std::to_string(numbers[i]);
        choice->get<platform::Button>()->setArgument(kAnswer, digits);
        labelOf(*choice)->setText(digits);
    }
    show(true);
}

void ParentalGate::tell(const std::string& line) {
    expected_.clear();
    then_ = {};
    if (auto* n = notice_.get()) n->setText(line);
    show(false);
}

bool ParentalGate::showing() const {
    const auto* panel = panel_.get();
    return panel && panel->activeSelf();
}

void ParentalGate::show(bool question) {
    if (auto* q = question_.get()) q->object().setActive(question);
    for (const auto& choice : choices_)
        if (!question) setActive(choice, false);
    if (auto* n = notice_.get()) n->object().setActive(!question);
    setActive(panel_, true);
}

void ParentalGate::Answer(const std::string& answer) {
    if (expected_.empty()) return;  // nothing asked: a stray binding
    const bool right = answer == expected_;
    auto then = std::move(then_);
    then_ = {};
    expected_.clear();
    setActive(panel_, false);
    engine().log().info(right ? "grown-up check passed" : "grown-up check: wrong answer, closed");
    if (right && then) then();
}

void ParentalGate::Close() {
    expected_.clear();
    then_ = {};
    setActive(panel_, false);
}

}  // namespace pipit
