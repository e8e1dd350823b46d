// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/TextTextures.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/os/FileSystem.h"

namespace platform {

namespace {

// Clamped first, so a colour beyond 0 to 1 saturates instead of wrapping; 0.5 gives 127.5, rounded
// to 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

int wrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, const AssetCatalog& assets, Log& log)
    : renderer_(renderer), assets_(assets), log_(log) {
    if (TTF_Init() != 0) log_.error(std::string("text cannot be drawn: ") + TTF_GetError());
}

// Textures and fonts go before TTF_Quit, and the renderer must outlive this object, since
// destroying an SDL renderer frees its textures too. A null font is one that failed to open.
TextTextures::~TextTextures() {
    for (auto& [key, r] : rendered_) SDL_DestroyTexture(r.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

// A file that is empty or cannot be read is kept as an empty entry, so it is tried and logged
// once. The pointer returned stays good for this object's life: a std::map does not move its
// entries, and none is erased from files_.
const std::vector<char>* TextTextures::fontBytes(const std::filesystem::path& file) {
    auto it = files_.find(file);
    if (it == files_.end()) {
        std::string read;
        std::vector<char> bytes;
        switch (FileSystem::readRegularFile(file, read)) {
            case FileSystem::Read::Ok:
                if (read.empty()) log_.error("font " + file.string() + " is empty");
                bytes.assign(read.begin(), read.end());
                break;
            case FileSystem::Read::Missing: log_.error("font " + file.string() + ": no such file"); break;
            case FileSystem::Read::NotRegular: log_.error("font " + file.string() + " is not a regular file"); break;
            case FileSystem::Read::Failed:
                log_.error("font " + file.string() + " cannot be read (" + std::strerror(errno) + ")");
                break;
        }
        it = files_.emplace(file, std::move(bytes)).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

TTF_Font* TextTextures::font(const std::string& id, int size) {
    // The font asked for, else the catalog's others, else the system's: a font that cannot be read
    // is said once, and text is drawn in the next one (or not at all).
    std::vector<std::filesystem::path> choices;
    if (const Font* listed = assets_.font(id)) choices.push_back(listed->file);
    for (const auto& [otherId, other] : assets_.fonts())
        if (otherId != id) choices.push_back(other.file);
    choices.emplace_back(kFallbackFont);
    std::filesystem::path file;
    const std::vector<char>* bytes = nullptr;
    for (const auto& choice : choices)
        if ((bytes = fontBytes(choice))) {
            file = choice;
            break;
        }
    // Keyed by the file chosen rather than the id asked for, so ids that fall back to the same
    // file share one open font per size.
    auto key = std::make_pair(file, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* opened = nullptr;
    if (bytes) {
        // SDL_ttf goes on reading these bytes while the font is open, which is why files_ must
        // keep them. The 1 hands it the stream to free, even when opening fails.
        opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size);
        // insert reports true just the first time, so a file that fails at several sizes is logged
        // once.
        if (!opened && unopenable_.insert(file).second)
            log_.error("font " + file.string() + " cannot be opened: " + TTF_GetError());
    }
    // A failure is stored as null too, so this file and size are not tried again at every draw.
    return fonts_[key] = opened;
}

// Built from all that shapes the pixels, after rounding and clamping, so labels that would look
// alike share a texture: sizes 31.6 and 32 both give 32, and a negative wrap width counts as 0.
TextTextures::Key TextTextures::key(const DrawText& text, int wrapWidth) {
    // No screen shows a letter taller than this; a larger size would only cost memory.
    constexpr float kLargestSize = 2048;
    const int size = std::max(1, static_cast<int>(std::lround(std::clamp(text.size, 0.0f, kLargestSize))));
    // Widened before shifting, as a byte would become a signed int and could overflow at 24 bits.
    // Opaque (1, 0.5, 0) packs to 0xFF8000FF.
    const uint32_t rgba = (uint32_t{byte(text.color.r)} << 24) | (uint32_t{byte(text.color.g)} << 16) |
                          (uint32_t{byte(text.color.b)} << 8) | byte(text.color.a);
    return {text.text, text.font, size, rgba, std::max(0, wrapWidth), static_cast<int>(text.align)};
}

// On a miss the text is drawn to a surface, then uploaded as a texture. A failure is not stored,
// so the next call tries again. The pointer returned holds until the label is dropped or cleared.
const TextTextures::Rendered* TextTextures::get(const DrawText& text, int wrapWidth) {
    if (text.text.empty()) return nullptr;
    Key key = TextTextures::key(text, wrapWidth);
    if (auto it = rendered_.find(key); it != rendered_.end()) {
        it->second.used = true;
        return &it->second;
    }
    const int size = std::get<2>(key);
    const SDL_Color color{byte(text.color.r), byte(text.color.g), byte(text.color.b), byte(text.color.a)};
    TTF_Font* f = font(text.font, size);
    if (!f) return nullptr;
    // A label on one line is rendered as wide as its text, not as its box: the painter places it
    // by its alignment, and the empty part costs memory and blending every time it is drawn.
    int lineWidth = 0;
    // Text is measured just when it has no line break, and a failed measure takes the wrapped
    // path. A 180-pixel label in a 400-pixel box thus gets a texture about 180 wide.
    const bool oneLine = text.text.find('\n') == std::string::npos &&
                         TTF_SizeUTF8(f, text.text.c_str(), &lineWidth, nullptr) == 0 &&
                         (wrapWidth <= 0 || lineWidth <= wrapWidth);
    // Alignment is a state of the font, which labels with other alignments share, so it is set
    // before each render.
    TTF_SetFontWrappedAlign(f, wrapAlign(text.align));
    SDL_Surface* surface =
        oneLine ? TTF_RenderUTF8_Blended(f, text.text.c_str(), color)
                : TTF_RenderUTF8_Blended_Wrapped(f, text.text.c_str(), color, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface) return nullptr;
    // The size is copied here because the surface is freed next; the texture keeps its own pixels.
    Rendered r{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, true};
    SDL_FreeSurface(surface);
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    return &rendered_.emplace(std::move(key), r).first->second;
}

// Each call takes away the marks that get has set: a label drawn before this call survives it, but
// needs another get to survive the next one.
void TextTextures::dropUnused() {
    for (auto it = rendered_.begin(); it != rendered_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = rendered_.erase(it);
        }
    }
}

void TextTextures::keepOnly(const std::vector<std::pair<const DrawText*, int>>& labels) {
    std::set<Key> kept;
    // Keys are made just as get makes them, so they match its entries. A label not rendered yet is
    // not made here; it waits for its first get.
    for (const auto& [text, wrapWidth] : labels) kept.insert(key(*text, wrapWidth));
    for (auto it = rendered_.begin(); it != rendered_.end();) {
        if (kept.count(it->first)) {
            it->second.used = true;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = rendered_.erase(it);
        }
    }
}

// Fonts and their bytes stay, so making the labels again needs no disk.
void TextTextures::clear() {
    for (auto& [key, r] : rendered_) SDL_DestroyTexture(r.texture);
    rendered_.clear();
}

}  // namespace platform
