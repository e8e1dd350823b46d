// SPDX-License-Identifier: GPL-3.0-or-later
// Asset files that are not what their names say: a FIFO, a folder, an empty or a cut-off file in
// place of a clip, a picture, a font or the menu tree. Every loader gives up at once with an error
// (a FIFO never makes one wait for a writer, a cut-off Ogg never sizes a buffer from its endless
// reported length) and nothing is thrown out of it.
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>

#include "../../platform/store/TemporaryDirectory.h"
#include "SdlTestSupport.h"
#include "app/MenuTreeFile.h"
#include "backend/common/OfflineMixer.h"
#include "backend/sdl/OpenAlOutput.h"
#include "backend/sdl/PictureFile.h"
#include "backend/sdl/TextTextures.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "shell/MenuTree.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

enum class Kind { Fifo, Folder, Empty, CutOff };

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A whole file of the loader's kind, to be cut off.
void writeOgg(const fs::path& file) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    std::vector<float> tone(22050 * 2);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.125f);
    sf_writef_float(out, tone.data(), static_cast<sf_count_t>(tone.size()));
    sf_close(out);
}

void writePng(const fs::path& file) { writeSolidPng(file, 16, 16, 200, 40, 40); }

void writeFont(const fs::path& file) { writeBytes(file, bytesOf(TextTextures::kFallbackFont)); }

void writeMenuTree(const fs::path& file) {
    writeBytes(file, R"({"menus": [{"scene": "MainMenu", "hint": true}], "activities": []})");
}

struct Loader {
    const char* name;
    void (*writeWhole)(const fs::path&);
    // What loading the file said: the error, or empty when it loaded.
    std::function<std::string(const fs::path&)> load;
    bool namesFile;  // its message names the file (the others' callers add the asset's name)
};

std::string loadClipForTheWindow(const fs::path& file) { return OpenAlOutput::decode(file).error; }

std::string loadClipHeadless(const fs::path& file) {
    OfflineMixer mixer;
    const AudioClip clip{"voice/bad", file, 1.0};
    mixer.mix({PlaySegment{&clip, 0, 0, 1, 1, false, 0.5}}, 0, 4410);
    std::string all;
    for (const auto& e : mixer.errors()) all += e;
    return all;
}

std::string loadPicture(const fs::path& file) {
    std::string error;
    SDL_Surface* surface = PictureFile::load(Picture{"bad", file, 16, 16}, error);
    if (surface) SDL_FreeSurface(surface);
    return surface ? std::string() : error;
}

std::string loadFont(const fs::path& file) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    AssetCatalog assets;
    assets.addFont({"bad", file});
    Log log;
    std::string errors;
    log.addSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors += text + "\n";
    });
    {
        TextTextures texts(renderer, assets, log);
        DrawText text;
        text.text = "Aa";
        text.font = "bad";
        text.rect = {0, 0, 64, 64};
        texts.get(text, 64);
        texts.get(text, 64);  // said once
    }
    SDL_DestroyRenderer(renderer);
    if (errors.find('\n') != errors.rfind('\n')) return "said more than once: " + errors;
    return errors;
}

std::string loadMenuTree(const fs::path& file) {
    try {
        pipit::MenuTreeFile::read(file);
    } catch (const pipit::MenuTreeError& e) {
        return e.what();
    }
    return {};
}

const Loader kLoaders[] = {
    {"ClipForTheWindow", writeOgg, loadClipForTheWindow, false},
    {"ClipHeadless", writeOgg, loadClipHeadless, true},
    {"Picture", writePng, loadPicture, false},
    {"Font", writeFont, loadFont, true},
    {"MenuTree", writeMenuTree, loadMenuTree, true},
};

struct BadFileCase {
    Kind kind;
    const Loader* loader;
};

std::string kindName(Kind kind) {
    switch (kind) {
        case Kind::Fifo: return "Fifo";
        case Kind::Folder: return "Folder";
        case Kind::Empty: return "Empty";
        case Kind::CutOff: return "CutOff";
    }
    return "?";
}

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << kindName(c.kind) << " as " << c.loader->name; }

class BadAssetFiles : public SdlVideoCases<BadFileCase> {};

TEST_P(BadAssetFiles, TheLoaderGivesUpAtOnceWithAnError) {
    const auto& c = GetParam();
    const fs::path file = dir_.path() / "asset";
    switch (c.kind) {
        case Kind::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        case Kind::Folder: fs::create_directory(file); break;
        case Kind::Empty: writeBytes(file, ""); break;
        case Kind::CutOff: {
            c.loader->writeWhole(file);
            const std::string whole = bytesOf(file);
            ASSERT_GT(whole.size(), 40u);
            writeBytes(file, whole.substr(0, whole.size() / 2));
            break;
        }
    }
    auto loading = std::async(std::launch::async, [&] {
        std::string said = c.loader->load(file);
        SDL_TLSCleanup();  // SDL frees a thread's last error itself only for threads it made
        return said;
    });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let a reader stuck on the FIFO go, so the test can end.
        const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        FAIL() << "still loading after 10 s";
    }
    std::string error;
    ASSERT_NO_THROW(error = loading.get());
    if (c.kind == Kind::CutOff && error.empty()) return;  // what was there loaded; nothing else is asked
    EXPECT_FALSE(error.empty()) << "a bad file is an error";
    if (c.loader->namesFile) {
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
}

std::vector<BadFileCase> allCases() {
    std::vector<BadFileCase> out;
    for (Kind kind : {Kind::Fifo, Kind::Folder, Kind::Empty, Kind::CutOff})
        for (const Loader& loader : kLoaders) out.push_back({kind, &loader});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Table, BadAssetFiles, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return kindName(info.param.kind) + "As" + info.param.loader->name;
});

// libsndfile reads more than the app ships: such a file is refused, and alike by both sound devices
// (a damaged MPEG file once decoded for one and not the other).
TEST(ClipFormats, OnlyWavFlacAndOggAreDecodedByEitherDevice) {
    TemporaryDirectory dir;
    const struct {
        const char* name;
        int format;
        bool decodes;
    } cases[] = {{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
                 {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true},
                 {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true},
                 {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, false},
                 {"au", SF_FORMAT_AU | SF_FORMAT_PCM_16, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / (std::string("clip.") + c.name);
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = c.format;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
        std::vector<float> tone(2205);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.125f);
        sf_writef_float(out, tone.data(), static_cast<sf_count_t>(tone.size()));
        sf_close(out);
        const std::string window = loadClipForTheWindow(file), headless = loadClipHeadless(file);
        EXPECT_EQ(window.empty(), c.decodes) << window;
        EXPECT_EQ(headless.empty(), c.decodes) << headless;
        if (!c.decodes) {
            EXPECT_NE(window.find("not a WAV, FLAC or Ogg file"), std::string::npos) << window;
        }
    }
}

}  // namespace
}  // namespace platform::testing
