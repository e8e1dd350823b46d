// SPDX-License-Identifier: GPL-3.0-or-later
// Text labels as textures of one renderer (SDL2_ttf), cached by what they show: text, font, size,
// colour and wrap width. Font files are read into memory once, so a new size needs no disk.
// A font the catalog does not list, or whose file cannot be read, falls back to Andika, a font
// made for early readers.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/DrawList.h"

namespace platform {

class AssetCatalog;
class Log;

class TextTextures {
public:
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = true;  // drawn since the last dropUnused()
    };

    TextTextures(SDL_Renderer* renderer, const AssetCatalog& assets, Log& log);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The label in its colour, lines wrapped at wrapWidth pixels (0: only at line breaks) and
    // aligned as asked; null for empty text or a font that cannot be opened (logged once).
    const Rendered* get(const DrawText& text, int wrapWidth);
    // Frees the labels not drawn since the last call, so a scene's labels go with it.
    void dropUnused();
    // Frees every label but these (each a text and its wrap width), and counts them as drawn: a
    // new scene keeps what its first frame shows, and the last scene's other labels go before the
    // new scene's pictures come.
    void keepOnly(const std::vector<std::pair<const DrawText*, int>>& labels);
    // Frees every label (after a device reset they hold nothing); each is made again when drawn.
    void clear();

    size_t size() const { return rendered_.size(); }

private:
    using Key = std::tuple<std::string, std::string, int, uint32_t, int, int>;
    static Key key(const DrawText& text, int wrapWidth);
    TTF_Font* font(const std::string& id, int size);
    const std::vector<char>* fontBytes(const std::filesystem::path& file);

    SDL_Renderer* renderer_;
    const AssetCatalog& assets_;
    Log& log_;
    std::map<std::filesystem::path, std::vector<char>> files_;  // empty: could not be read
    std::map<std::pair<std::filesystem::path, int>, TTF_Font*> fonts_;
    std::set<std::filesystem::path> unopenable_;  // fonts whose failure to open has been said
    std::map<Key, Rendered> rendered_;
};

}  // namespace platform
