/*
 * Puts a question to a grown-up, a random number written out in words, and runs the caller's
 * action only when it is typed correctly in digits. ask stores the answer and the action,
 * TypeDigit collects the key presses, and the last digit leads straight to judge, which closes the
 * panel and runs or drops the action. An empty expected_ means that no question is open, so each
 * way of ending one clears it. Repeated wrong answers start a pause, during which ask shows a
 * notice in place of a question.
 */
#include "rating/ParentalGate.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace pipit {

namespace {

// Shared by the operation's registration and by digitOf, so the keys' bindings and the handler
// stay under one name.
constexpr const char* kTypeDigit = "TypeDigit";
// Sets how many places showTyped draws; when an answer is complete is decided by the length of
// expected_.
constexpr size_t kDigits = 3;

void setActive(const platform::ObjectRef& ref, bool active) {
    if (auto* object = ref.get()) object->setActive(active);
}

// The digit a key types: the text of its TypeDigit binding, or empty when it has none.
std::string digitOf(const platform::SceneObject& key) {
    const auto* button = key.get<platform::Button>();
    if (!button) return {};
    for (const auto& b : button->bindings())
        if (b.operation == kTypeDigit) return b.text;
    return {};
}

}  // namespace

void ParentalGate::bind(platform::ClassBinder<ParentalGate>& b) {
    b.field("panel", &ParentalGate::panel_)
        .field("question", &ParentalGate::question_)
        .field("typed", &ParentalGate::typedText_)
        .field("keys", &ParentalGate::keys_)
        .field("notice", &ParentalGate::notice_)
        .state("expected", &ParentalGate::expected_)
        .state("typedDigits", &ParentalGate::typed_)
        .state("wrongAnswers", &ParentalGate::wrongAnswers_)
        .state("pausedUntil", &ParentalGate::pausedUntil_)
        .op(kTypeDigit, &ParentalGate::TypeDigit)
        .op("Close", &ParentalGate::Close);
}

void ParentalGate::validate(platform::FieldReader& reader) {
    // Every digit once, so that every number can be typed.
    std::string digits;
    reader.push("keys");
    for (size_t i = 0; i < keys_.size(); ++i) {
        const auto* key = keys_[i].get();
        // An unset key or one without the binding gives an empty digit, so it fails the same test
        // as a wrong one.
        const std::string digit = key ? digitOf(*key) : std::string();
        if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9')
            reader.fail("key " + std::to_string(i + 1) + " must be a button binding TypeDigit with one digit");
        else digits += digit;
    }
    reader.pop();
    // Sorting lets the keys stand in any order on the panel, while a missing or doubled digit
    // still makes the text differ.
    std::sort(digits.begin(), digits.end());
    if (digits != "0123456789") reader.fail("keys: ten buttons, one for each digit from 0 to 9");
}

ParentalGate* ParentalGate::in(platform::Engine& engine) { return engine.findComponent<ParentalGate>(); }

std::string ParentalGate::numberWords(int number) {
    static constexpr std::array<const char*, 20> ones{
        "zero",    "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<const char*, 10> tens{"", "", "twenty", "thirty", "forty",
                                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Keeps the table lookups in range: up to 999 the hundreds index is at most 9. Other numbers
    // come back as plain digits.
    if (number < 0 || number > 999) return std::to_string(number);
    if (number >= 100) {
        const std::string hundreds = std::string(ones[static_cast<size_t>(number / 100)]) + " hundred";
        // The rest is worded by calling itself once: 342 gives "three hundred and forty-two", 300
        // just "three hundred".
        return number % 100 ? hundreds + " and " + numberWords(number % 100) : hundreds;
    }
    if (number < 20) return ones[static_cast<size_t>(number)];
    // Only 20 to 99 get here, so the two empty entries of tens are not used.
    const std::string ten = tens[static_cast<size_t>(number / 10)];
    return number % 10 ? ten + "-" + ones[static_cast<size_t>(number % 10)] : ten;
}

// Asking while a question is open replaces it, its typed digits and its action. During a pause the
// new action is dropped without being run.
void ParentalGate::ask(std::function<void()> then) {
    if (engine().clock().time() < pausedUntil_) {
        tell(kPausedNotice);
        return;
    }
    int n = 0;
    // Draws again while the ones or tens digit is 0: 340 and 305 are refused, 342 is kept.
    do n = engine().random().range(kLowest, kHighest + 1);
    while (n % 10 == 0 || n / 10 % 10 == 0);
    expected_ = std::to_string(n);
    typed_.clear();
    then_ = std::move(then);
    if (auto* q = question_.get()) q->setText("Type the number " + numberWords(n) + ".");
    show(true);
}

// Clearing expected_ makes TypeDigit ignore keys while the notice is up, and any action still
// waiting is dropped.
void ParentalGate::tell(const std::string& line) {
    expected_.clear();
    typed_.clear();
    then_ = {};
    if (auto* n = notice_.get()) n->setText(line);
    show(false);
}

bool ParentalGate::showing() const {
    const auto* panel = panel_.get();
    return panel && panel->activeSelf();
}

// Question and notice share one panel and are shown in turn. The panel is activated last, once its
// parts are set.
void ParentalGate::show(bool question) {
    if (auto* q = question_.get()) q->object().setActive(question);
    if (auto* t = typedText_.get()) t->object().setActive(question);
    for (const auto& key : keys_) setActive(key, question);
    if (auto* n = notice_.get()) n->object().setActive(!question);
    showTyped();
    setActive(panel_, true);
}

// "3 4 _": what is typed, and a place for each digit still to come.
void ParentalGate::showTyped() {
    auto* t = typedText_.get();
    if (!t) return;
    std::string shown;
    for (size_t i = 0; i < kDigits; ++i) {
        if (i) shown += ' ';
        // With "34" typed this builds "3 4 _".
        shown += i < typed_.size() ? typed_[i] : '_';
    }
    t->setText(shown);
}

void ParentalGate::TypeDigit(const std::string& digit) {
    if (expected_.empty()) return;  // nothing asked: a stray binding
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
    typed_ += digit;
    showTyped();
    // There is no confirm key: the digit that fills the length is judged at once and cannot be
    // taken back.
    if (typed_.size() >= expected_.size()) judge();
}

void ParentalGate::judge() {
    const bool right = typed_ == expected_;
    // The action is moved to a local and the state cleared before it runs, so an action that calls
    // ask again does not have its new question wiped afterwards. then_ is reset explicitly because
    // a moved-from std::function has an unspecified value.
    auto then = std::move(then_);
    then_ = {};
    expected_.clear();
    typed_.clear();
    setActive(panel_, false);
    if (right) {
        wrongAnswers_ = 0;
        engine().log().info("grown-up check passed");
        if (then) then();
        return;
    }
    // The count starts again at zero when a pause begins, so after it a full run of wrong answers
    // is needed for the next. A right answer clears it too.
    if (++wrongAnswers_ >= kWrongAnswersBeforePause) {
        wrongAnswers_ = 0;
        pausedUntil_ = static_cast<float>(engine().clock().time() + kPauseSeconds);
        engine().log().info("grown-up check: wrong answer, closed; no question for a minute");
        return;
    }
    engine().log().info("grown-up check: wrong answer, closed");
}

// Closing is not an answer: the action is dropped, but the count of wrong answers and a running
// pause stay as they are.
void ParentalGate::Close() {
    expected_.clear();
    typed_.clear();
    then_ = {};
    setActive(panel_, false);
}

}  // namespace pipit
