// SPDX-License-Identifier: GPL-3.0-or-later
// What the child has met, written to the preference store as they play, so a grown-up can see it:
// letters and numbers heard or answered right, topics opened and their cards seen. Each list is
// one text of comma-separated items in the order first met, written only when it gains an item
// (a few writes a session, each whole: a kill loses nothing written before it). Tracing stars
// are written by the tracing screens under their own keys; this only reads them.
//
//   ProgressLog::letterHeard(engine().prefs(), "a");      // stored as "A"
//   ProgressLog::numberRight(engine().prefs(), 7);
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace pipit {

class ProgressLog {
public:
    // The numbers a grown-up sees counted: 1 to 20. Others are not kept.
    static constexpr int kFirstNumber = 1;
    static constexpr int kLastNumber = 20;

    // A letter is its first character, either case, kept as the capital; anything else is ignored.
    static void letterHeard(platform::PreferenceStore& store, std::string_view letter);
    static void letterRight(platform::PreferenceStore& store, std::string_view letter);
    static void numberHeard(platform::PreferenceStore& store, int number);
    static void numberRight(platform::PreferenceStore& store, int number);
    // A number written in digits ("7"); anything else is ignored.
    static void numberHeard(platform::PreferenceStore& store, std::string_view digits);
    static void numberRight(platform::PreferenceStore& store, std::string_view digits);
    static void topicOpened(platform::PreferenceStore& store, const std::string& scene);
    static void cardSeen(platform::PreferenceStore& store, const std::string& scene, int card);

    // The items of a list key, in order, each once.
    static std::vector<std::string> items(const platform::PreferenceStore& store, const char* key);
    // The capitals of a letter list, each once, small letters read as their capital ("A,b,a" -> A, B).
    static std::vector<std::string> letters(const platform::PreferenceStore& store, const char* key);
    // The numbers 1 to 20 of a number list, each once.
    static std::vector<int> numbers(const platform::PreferenceStore& store, const char* key);
    // How many different cards of a topic were seen.
    static int cardsSeen(const platform::PreferenceStore& store, const std::string& scene);

    // Empties every list (the tracing stars too), as on a fresh install.
    static void reset(platform::PreferenceStore& store);

private:
    static void add(platform::PreferenceStore& store, const std::string& key, const std::string& item);
};

}  // namespace pipit
