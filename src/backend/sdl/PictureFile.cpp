// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/PictureFile.h"

#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/Assets.h"
#include "platform/os/FileSystem.h"

namespace platform {

namespace {

// Reads four bytes, most significant first, so 00 00 01 00 gives 256. The caller must make sure
// that at + 3 is inside the bytes. The cast to unsigned char matters where char is signed: a byte
// of 0x80 or more would otherwise be sign-extended and overwrite the higher bits.
uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool PictureFile::pngSize(std::string_view bytes, int& width, int& height) {
    // The signature, then the IHDR chunk: its length (13), its type, width and height.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes are 8 of signature, 4 of length, 4 of type and 4 each of width and height. The size
    // test comes first so that the reads at 16 and 20 stay in range.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    const uint32_t w = bigEndian32(bytes, 16);
    const uint32_t h = bigEndian32(bytes, 20);
    // The upper bound is the largest int, so the casts below keep the value. On false, width and
    // height are left untouched.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Adding n - 1 before dividing rounds up: a side of 101 at n = 4 gives 104 / 4 = 26, and a side of
// 1 stays 1.
SDL_Point PictureFile::levelSize(int width, int height, int n) { return {(width + n - 1) / n, (height + n - 1) / n}; }

std::filesystem::path PictureFile::levelFile(const Picture& picture, int n) {
    std::filesystem::path file = picture.file;
    return file.replace_filename(picture.file.stem().string() + "@" + std::to_string(n) + picture.file.extension().string());
}

namespace {

enum class Outcome { Decoded, Missing, Failed };

// Decodes `file`, which must be a PNG of exactly width x height when those are given (`whose`
// says who gives them, for the error).
Outcome decode(const std::filesystem::path& file, int expectWidth, int expectHeight, const char* whose,
               SDL_Surface*& out, std::string& error) {
    std::string bytes;
    switch (FileSystem::readRegularFile(file, bytes)) {
        case FileSystem::Read::Ok: break;
        case FileSystem::Read::Missing: error = "no such file"; return Outcome::Missing;
        case FileSystem::Read::NotRegular: error = "not a regular file"; return Outcome::Failed;
        case FileSystem::Read::Failed: error = std::string("cannot be read (") + std::strerror(errno) + ")"; return Outcome::Failed;
    }
    int width = 0;
    int height = 0;
    if (!PictureFile::pngSize(bytes, width, height)) {
        error = "not a PNG picture";
        return Outcome::Failed;
    }
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    if (width > PictureFile::kMaxSide || height > PictureFile::kMaxSide) {
        error = size(width, height) + " is larger than " + size(PictureFile::kMaxSide, PictureFile::kMaxSide);
        return Outcome::Failed;
    }
    // A zero for either expected side turns this check off.
    if (expectWidth > 0 && expectHeight > 0 && (width != expectWidth || height != expectHeight)) {
        error = size(width, height) + ", not the " + size(expectWidth, expectHeight) + " " + whose;
        return Outcome::Failed;
    }
    // The stream reads straight from bytes without copying, so bytes must live until the decode
    // returns. The 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* surface = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
    if (!surface) {
        error = IMG_GetError();
        return Outcome::Failed;
    }
    // A header that lied about the size the decoder found.
    if (surface->w != width || surface->h != height) {
        SDL_FreeSurface(surface);
        error = "decodes to another size than its header gives";
        return Outcome::Failed;
    }
    out = surface;
    return Outcome::Decoded;
}

}  // namespace

SDL_Surface* PictureFile::load(const Picture& picture, std::string& error, SDL_Point need) {
    SDL_Surface* surface = nullptr;
    // A reduced copy only of a picture whose size is listed: its own size then follows from it.
    if (picture.width > 0 && picture.height > 0 && need.x > 0 && need.y > 0) {
        // The first copy that covers both sides wins. For a 400x300 picture and a need of 150x100,
        // the quarter (100x75) is skipped and the half (200x150) is tried.
        for (const int n : kLevels) {
            const SDL_Point level = levelSize(picture.width, picture.height, n);
            if (level.x < need.x || level.y < need.y) continue;
            const auto file = levelFile(picture, n);
            switch (decode(file, level.x, level.y, "a reduced copy of it has", surface, error)) {
                case Outcome::Decoded: return surface;
                // Leaves only the switch, so the loop goes on to the next larger copy and at last
                // to the full file.
                case Outcome::Missing: break;
                // A copy that exists but fails ends the load with no fallback to the full file;
                // its name goes into the error because the caller knows only the picture's own
                // file.
                case Outcome::Failed: error = file.filename().string() + ": " + error; return nullptr;
            }
        }
    }
    return decode(picture.file, picture.width, picture.height, "the manifest lists", surface, error) == Outcome::Decoded
               ? surface
               : nullptr;
}

}  // namespace platform
