// SPDX-License-Identifier: GPL-3.0-or-later
// A picture's size is read from its header before anything is decoded: a file that claims or holds
// more than its manifest entry says, or more than any screen needs, is refused unread, however
// large it would be to decode.
#include <chrono>
#include <fstream>
#include <iterator>

#include "../../platform/store/TemporaryDirectory.h"
#include "SdlTestSupport.h"
#include "backend/sdl/PictureFile.h"
#include "platform/core/Assets.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The PNG's header made to claim another size (the pixels stay as they are).
void claimSize(const fs::path& file, uint32_t width, uint32_t height) {
    std::string bytes = bytesOf(file);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + static_cast<size_t>(i)] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + static_cast<size_t>(i)] = static_cast<char>(height >> (24 - 8 * i));
    }
    std::ofstream(file, std::ios::binary) << bytes;
}

struct SizeCase {
    const char* name;
    int fileSide;       // the picture written, square
    uint32_t claimed;   // 0: the header as written; else the side it is made to claim
    int manifestSide;   // 0: the manifest gives no size
    const char* error;  // empty: it loads
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class PictureSizes : public SdlVideoCases<SizeCase> {};

TEST_P(PictureSizes, AreCheckedInTheHeaderFirst) {
    const auto& c = GetParam();
    const fs::path file = dir_.path() / "p.png";
    writeSolidPng(file, c.fileSide, c.fileSide, 10, 200, 10);
    if (c.claimed) claimSize(file, c.claimed, c.claimed);
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    SDL_Surface* surface = PictureFile::load(Picture{"cards/big", file, c.manifestSide, c.manifestSide}, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (surface) SDL_FreeSurface(surface);
    if (*c.error == '\0') {
        EXPECT_NE(surface, nullptr) << error;
        return;
    }
    EXPECT_EQ(surface, nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_LT(seconds, 1.0) << "refused before decoding";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureSizes,
    ::testing::Values(SizeCase{"AsListed", 64, 0, 64, ""}, SizeCase{"NoSizeListed", 64, 0, 0, ""},
                      SizeCase{"LargerThanListed", 128, 0, 64, "not the 64x64 the manifest lists"},
                      SizeCase{"SmallerThanListed", 32, 0, 64, "not the 64x64 the manifest lists"},
                      SizeCase{"ClaimingEnormous", 16, 65535, 0, "65535x65535 is larger than 4096x4096"},
                      SizeCase{"ClaimingOtherThanListed", 16, 2000, 16, "2000x2000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A 400x200 picture with its reduced copies beside it, told which it is by its colour.
struct LevelCase {
    const char* name;
    SDL_Point need;     // {0, 0}: the picture whole
    bool listed;        // the manifest gives its size
    bool quarterThere;  // "p@4.png" written (the half is always there)
    int quarterWidth;   // the quarter's width as written (100 when right)
    SDL_Point decoded;  // the size that comes back; {0, 0}: none
    const char* error;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class PictureLevels : public SdlVideoCases<LevelCase> {};

TEST_P(PictureLevels, TheSmallestFileThatHoldsTheSizeAskedIsDecoded) {
    const auto& c = GetParam();
    writeSolidPng(dir_.path() / "p.png", 400, 200, 255, 0, 0);
    writeSolidPng(dir_.path() / "p@2.png", 200, 100, 0, 255, 0);
    if (c.quarterThere) writeSolidPng(dir_.path() / "p@4.png", c.quarterWidth, 50, 0, 0, 255);
    const Picture picture{"cards/p", dir_.path() / "p.png", c.listed ? 400 : 0, c.listed ? 200 : 0};
    std::string error;
    SDL_Surface* surface = PictureFile::load(picture, error, c.need);
    if (!surface) {
        EXPECT_EQ(c.decoded.x, 0) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        return;
    }
    EXPECT_EQ(surface->w, c.decoded.x);
    EXPECT_EQ(surface->h, c.decoded.y);
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureLevels,
    ::testing::Values(LevelCase{"Whole", {0, 0}, true, true, 100, {400, 200}, ""},
                      LevelCase{"QuarterHoldsIt", {90, 50}, true, true, 100, {100, 50}, ""},
                      LevelCase{"HalfHoldsIt", {101, 40}, true, true, 100, {200, 100}, ""},
                      LevelCase{"OnlyTheWholeHoldsIt", {300, 100}, true, true, 100, {400, 200}, ""},
                      LevelCase{"QuarterMissing", {90, 45}, true, false, 100, {200, 100}, ""},
                      LevelCase{"SizeNotListed", {90, 45}, false, true, 100, {400, 200}, ""},
                      LevelCase{"QuarterOfAnotherSize", {90, 45}, true, true, 90, {0, 0},
                                "p@4.png: 90x50, not the 100x50 a reduced copy of it has"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFile, BytesThatAreNoPngAreRefused) {
    int w = 0, h = 0;
    EXPECT_FALSE(PictureFile::pngSize("GIF89a....................", w, h));
    EXPECT_FALSE(PictureFile::pngSize(std::string("\x89PNG\r\n\x1a\n", 8), w, h)) << "cut off in the header";
}

}  // namespace
}  // namespace platform::testing
