// SPDX-License-Identifier: GPL-3.0-or-later
// What the child meets shows up in the stored progress as they play: one case per way in (a
// letter heard, a quiz answered right or wrong, a balloon popped in order, a topic opened), each
// on the shipped scene, then read back as the grown-ups' corner reads it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../shell/MenuHarness.h"
#include "common/PrefKeys.h"
#include "progress/ProgressLog.h"

namespace pipit::testing {
namespace {

struct CountingCase {
    const char* name;
    const char* scene;
    double settle;  // seconds before the child acts: the introduction
    // What the child does; returns the item that must be stored (empty: nothing must be).
    std::function<std::string(platform::Harness&)> play;
    const char* key;
};

void PrintTo(const CountingCase& c, std::ostream* out) { *out << c.name; }

std::string quizAnswer(platform::Harness& h, bool right) {
    const auto q = h.inspect("AlphabetQuiz1Mngr");
    int n = 1;
    while (n <= 3 && q["optionLetter" + std::to_string(n)] != q["selectedLetter"]) ++n;
    const int tapped = right ? n : (n == 1 ? 2 : 1);
    h.call("AlphabetQuiz1Mngr", "CheckOption" + std::to_string(tapped), {});
    return right ? q["selectedLetter"].get<std::string>() : std::string();
}

const CountingCase kCases[] = {
    {"ALetterFlashcardIsHeard", "AlphabetFlashcards", 0,
     [](platform::Harness& h) {
         h.wait(12);  // the introduction, then the first card is read
         return std::string("A");
     },
     prefs::kHeardLetters},
    {"ARightQuizAnswerIsRight", "AlphabetQuiz", 9.1, [](platform::Harness& h) { return quizAnswer(h, true); },
     prefs::kRightLetters},
    {"AWrongQuizAnswerIsNot", "AlphabetQuiz", 9.1, [](platform::Harness& h) { return quizAnswer(h, false); },
     prefs::kRightLetters},
    {"ABalloonPoppedInOrderIsFound", "NumbersGame", 3.1,
     [](platform::Harness& h) {
         const auto game = h.inspect("NumbersGame1Mngr");
         int k = 1;
         while (k <= 10 && game["baloon" + std::to_string(k) + "NumberInt"] != 1) ++k;
         h.call("NumbersGame1Mngr", "CheckOption" + std::to_string(k), {});
         return std::string("1");
     },
     prefs::kRightNumbers},
    {"ANumberKeyIsHeard", "NumberKeys", 1,
     [](platform::Harness& h) {
         h.call("NumberReader", "Read7", {});
         return std::string("7");
     },
     prefs::kHeardNumbers},
    {"ABigAndSmallLetterIsHeard", "Letters", 0,
     [](platform::Harness& h) {
         h.wait(12);
         return std::string("A");
     },
     prefs::kHeardLetters},
    {"TheReaderReadsToZ", "Alphabet", 12,
     [](platform::Harness& h) {
         h.call("LetterReader", "ReadAlphabet", {});
         h.wait(90);
         return std::string("Z");
     },
     prefs::kHeardLetters},
    {"ACountingCardIsHeard", "Counting", 0,
     [](platform::Harness& h) {
         h.wait(12);
         return std::string("1");
     },
     prefs::kHeardNumbers},
    {"ANumbersQuizBalloonIsFound", "NumbersQuiz", 3.1,
     [](platform::Harness& h) {
         const auto quiz = h.inspect("NumbersQuiz1Mngr");
         h.call("NumbersQuiz1Mngr", "CheckOption" + std::to_string(quiz["letterOrderInOptions"].get<int>()), {});
         return quiz["selectedLetter"].get<std::string>();
     },
     prefs::kRightNumbers},
    {"ATopicOpenedIsOpened", "Fruits", 0,
     [](platform::Harness& h) {
         h.wait(15);
         return std::string("Fruits");
     },
     prefs::kOpenedTopics},
};

class ProgressCounting : public MenuTest, public ::testing::WithParamInterface<CountingCase> {};

TEST_P(ProgressCounting, WhatTheChildMeetsIsStored) {
    const CountingCase& c = GetParam();
    MenuHarness h(prefsFile_);
    h->start(c.scene);
    h->wait(c.settle);
    const std::string item = c.play(*h);
    h->wait(0.5);
    const auto stored = ProgressLog::items(h->prefs(), c.key);
    if (item.empty()) {
        EXPECT_TRUE(stored.empty()) << c.key << " holds '" << h->prefs().getString(c.key) << "'";
        return;
    }
    EXPECT_NE(std::find(stored.begin(), stored.end(), item), stored.end())
        << c.key << " holds '" << h->prefs().getString(c.key) << "', not " << item;
    // And it is still there at the next launch.
    h.reset();
    MenuHarness again(prefsFile_);
    const auto kept = ProgressLog::items(again->prefs(), c.key);
    EXPECT_NE(std::find(kept.begin(), kept.end(), item), kept.end());
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressCounting, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ATopicCountsEachCardSeenOnceHoweverOftenItComesRound) {
    MenuHarness h(prefsFile_);
    h->start("Pets");
    h->wait(15);
    const int deck = static_cast<int>(h->inspect("ObjectSelector")["objectCount"].get<int>());
    for (int i = 0; i < deck + 2; ++i) {  // round the whole deck and on to the second card again
        h->call("ObjectSelector", "SelectNextObject", {});
        h->wait(3);
    }
    EXPECT_EQ(ProgressLog::cardsSeen(h->prefs(), "Pets"), deck);
    EXPECT_EQ(ProgressLog::items(h->prefs(), prefs::kOpenedTopics), std::vector<std::string>{"Pets"});
}

}  // namespace
}  // namespace pipit::testing
