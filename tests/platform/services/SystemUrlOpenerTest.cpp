#include <gtest/gtest.h>

#include <fstream>

#include "../store/ScopedEnvironmentVariable.h"
#include "../store/TemporaryDirectory.h"
#include "platform/core/Log.h"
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

// The desktop's answer, from a stand-in xdg-mime on PATH: it names a handler for "market" or not.
TEST(SystemUrlOpener, AnAddressCanBeOpenedOnlyWhereTheDesktopHasSomethingForItsScheme) {
    struct Case {
        const char* name;
        const char* handlerFor;  // the scheme the stand-in xdg-mime knows, or nullptr
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"a store app installed", "market", "market://details?id=app.pipit", true},
        {"no store app", nullptr, "market://details?id=app.pipit", false},
        {"another scheme's handler does not count", "mailto", "market://details?id=app.pipit", false},
        {"the scheme in capitals", "market", "MARKET://details?id=app.pipit", true},
        {"a web page goes to a browser", nullptr, "https://example.org/privacy", true},
        {"not a plain URL", "market", "market://a b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TemporaryDirectory bin;
        std::ofstream(bin.path() / "xdg-mime")
            << "#!/bin/sh\n[ \"$3\" = \"x-scheme-handler/" << (c.handlerFor ? c.handlerFor : "none")
            << "\" ] && echo store.desktop\nexit 0\n";
        std::ofstream(bin.path() / "xdg-open") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(bin.path() / "xdg-mime", std::filesystem::perms::owner_all);
        std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
        platform::testing::ScopedEnvironmentVariable path("PATH", (bin.path().string() + ":/usr/bin:/bin").c_str());
        platform::Log log;
        EXPECT_EQ(platform::SystemUrlOpener(log).canOpen(c.address), c.openable);
    }
}

}  // namespace
