// The mixing periods read from an OpenAL Soft config file, as the library reads them: keys of the
// [general] section (or before any section), comments and other sections left alone, the library's
// defaults for what is missing or not a positive number; and the app's own file.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "../../platform/store/TemporaryDirectory.h"
#include "backend/sdl/MixerPeriods.h"

namespace platform::testing {
namespace {

struct Case {
    const char* what;
    const char* text;  // null: no file at all
    int rate, periodFrames, periods;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Periods : public ::testing::TestWithParam<Case> {};

TEST_P(Periods, AreReadFromTheFile) {
    TemporaryDirectory dir;
    const auto file = dir.path() / "alsoft.conf";
    if (GetParam().text) std::ofstream(file) << GetParam().text;
    const MixerPeriods p = MixerPeriods::read(file);
    EXPECT_EQ(p.rate, GetParam().rate);
    EXPECT_EQ(p.periodFrames, GetParam().periodFrames);
    EXPECT_EQ(p.periods, GetParam().periods);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Periods,
    ::testing::Values(
        Case{"no file", nullptr, 44100, 1024, 3},
        Case{"the general section", "[general]\nfrequency = 48000\nperiod_size = 480\nperiods = 2\n", 48000, 480, 2},
        Case{"keys before any section", "period_size=256\n", 44100, 256, 3},
        Case{"comments and spaces", "# the mixer\n[general]   \n  period_size =  512  # short\n", 44100, 512, 3},
        Case{"another section's keys", "[alsa]\nperiod_size = 64\n[general]\nperiods = 4\n", 44100, 1024, 4},
        Case{"values that are no positive numbers", "[general]\nperiod_size = soon\nperiods = 0\nfrequency = -1\n",
             44100, 1024, 3}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(Periods, TheAppsOwnFileMixesInTenMillisecondPeriodsThreeDeep) {
    const MixerPeriods p = MixerPeriods::read(std::filesystem::path(PIPIT_CONTENT_DIR) / "alsoft.conf");
    EXPECT_DOUBLE_EQ(p.periodSeconds(), 0.010);
    EXPECT_EQ(p.periods, 3);
}

}  // namespace
}  // namespace platform::testing
