#include <gtest/gtest.h>

#include "platform/services/SystemUrlOpener.h"

namespace {

TEST(SystemUrlOpener, OpensOnlyPlainUrlsThatCannotBecomeOptionsOrExtraArguments) {
    struct Case {
        const char* address;
        bool openable;
    };
    for (const Case& c : {Case{"https://pipit.invalid/privacy", true}, Case{"market://details?id=app.pipit", true},
                          Case{"http://a.b/c?d=e&f=g", true}, Case{"--help", false}, Case{"-https://x", false},
                          Case{"https://a b", false}, Case{"https://a\nb", false}, Case{"no scheme", false},
                          Case{"://x", false}, Case{"https:", false}, Case{"", false}, Case{"1https://x", false}}) {
        EXPECT_EQ(platform::SystemUrlOpener::isOpenable(c.address), c.openable) << c.address;
    }
}

}  // namespace
