// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

using platform::Log;
using platform::LogLevel;

TEST(Log, LinesWrittenWhileHeldReachSinksAttachedBeforeTheReleaseInOrder) {
    Log log;
    log.hold();
    log.error("first");
    log.info("second");
    std::vector<std::string> seen;
    log.addSink([&](LogLevel, const std::string& text) { seen.push_back(text); });
    EXPECT_TRUE(seen.empty());
    log.release();
    log.warning("third");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(Log, AFloodWhileHeldKeepsItsFirstLinesAndSaysHowManyWereLeftOut) {
    Log log;
    log.hold();
    for (int i = 0; i < 5000; ++i) log.error("line " + std::to_string(i));
    std::vector<std::string> seen;
    log.addSink([&](LogLevel, const std::string& text) { seen.push_back(text); });
    log.release();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "line 0");
    // At most 1000 kept lines and one closing line. The closing line must give the number left
    // out: with 1000 kept, that is 4000.
    EXPECT_LE(seen.size(), 1001u);
    EXPECT_NE(seen.back().find(std::to_string(5000 - (seen.size() - 1))), std::string::npos) << seen.back();
}

}  // namespace
