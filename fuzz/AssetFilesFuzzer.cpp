// Asset files as a damaged or hostile assets folder would hold them, through the real loaders:
// the first byte says which (a clip for both sound devices, a picture, a font), the rest is the
// file. Each is written to a file and read back through the one path that opens only regular files;
// a file is decoded or refused with an error, and nothing in it crashes a decoder or sizes a
// buffer from a header's claim. Pictures and fonts need the window backend's libraries.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "backend/common/SoundFile.h"
#include "platform/core/Assets.h"
#include "platform/os/FileSystem.h"
#ifdef PIPIT_HAVE_SDL
#include <SDL2/SDL.h>

#include "backend/sdl/PictureFile.h"
#include "backend/sdl/TextTextures.h"
#include "platform/core/Log.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace platform;

fs::path scratchFile() {
    const fs::path shm = "/dev/shm";
    return (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
           ("pipit-fuzz-asset-" + std::to_string(FileSystem::processId()));
}

void decodeSound(const fs::path& file) {
    const auto shorts = SoundFile::decode<short>(file);
    const auto floats = SoundFile::decode<float>(file);
    FUZZ_CHECK(shorts.error.empty() == floats.error.empty());
    if (shorts.error.empty()) {
        FUZZ_CHECK(shorts.channels >= 1 && shorts.channels <= SoundFile::kMaxChannels);
        FUZZ_CHECK(!shorts.samples.empty() && shorts.samples.size() % static_cast<size_t>(shorts.channels) == 0);
        FUZZ_CHECK(shorts.samples.size() / static_cast<size_t>(shorts.channels) <=
                   static_cast<size_t>(SoundFile::kMaxSeconds * shorts.rate));
    }
}

#ifdef PIPIT_HAVE_SDL
struct Video {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    Video() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
};

void loadPicture(const fs::path& file) {
    std::string error;
    SDL_Surface* surface = PictureFile::load(Picture{"fuzz", file, 0, 0}, error);
    FUZZ_CHECK((surface == nullptr) != error.empty());
    if (!surface) return;
    FUZZ_CHECK(surface->w <= PictureFile::kMaxSide && surface->h <= PictureFile::kMaxSide);
    SDL_FreeSurface(surface);
}

void drawWithFont(const fs::path& file) {
    static Video video;
    AssetCatalog assets;
    assets.addFont({"fuzz", file});
    Log log;
    TextTextures texts(video.renderer, assets, log);
    DrawText text;
    text.text = "Aa 7 ß";
    text.font = "fuzz";
    text.rect = {0, 0, 64, 64};
    texts.get(text, 64);
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const fs::path file = scratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1),
                                                                  static_cast<std::streamsize>(size - 1));
    switch (data[0] % 3) {
        case 0: decodeSound(file); break;
#ifdef PIPIT_HAVE_SDL
        case 1: loadPicture(file); break;
        case 2: drawWithFont(file); break;
#endif
        default: break;
    }
    return 0;
}
