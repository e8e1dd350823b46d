#include "backend/sdl/PictureFile.h"

#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/Assets.h"
#include "platform/os/FileSystem.h"

namespace platform {

namespace {

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool PictureFile::pngSize(std::string_view bytes, int& width, int& height) {
    // The signature, then the IHDR chunk: its length (13), its type, width and height.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    const uint32_t w = bigEndian32(bytes, 16);
    const uint32_t h = bigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_Surface* PictureFile::load(const Picture& picture, std::string& error) {
    std::string bytes;
    switch (FileSystem::readRegularFile(picture.file, bytes)) {
        case FileSystem::Read::Ok: break;
        case FileSystem::Read::Missing: error = "no such file"; return nullptr;
        case FileSystem::Read::NotRegular: error = "not a regular file"; return nullptr;
        case FileSystem::Read::Failed: error = std::string("cannot be read (") + std::strerror(errno) + ")"; return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!pngSize(bytes, width, height)) {
        error = "not a PNG picture";
        return nullptr;
    }
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    if (width > kMaxSide || height > kMaxSide) {
        error = size(width, height) + " is larger than " + size(kMaxSide, kMaxSide);
        return nullptr;
    }
    if (picture.width > 0 && picture.height > 0 && (width != picture.width || height != picture.height)) {
        error = size(width, height) + ", not the " + size(picture.width, picture.height) + " the manifest lists";
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    // A header that lied about the size the decoder found.
    if (surface->w != width || surface->h != height) {
        SDL_FreeSurface(surface);
        error = "decodes to another size than its header gives";
        return nullptr;
    }
    return surface;
}

}  // namespace platform
