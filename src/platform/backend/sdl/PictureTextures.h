// The pictures of the running scene as textures of one renderer, each loaded once (SDL2_image) and
// shared by every image that shows it. A scene's pictures are loaded when it loads and the ones it
// no longer names are freed, so nothing is read from disk while a scene runs. A picture the scene
// shows smaller than its file is kept at the size it is shown (with room for animations to grow
// it), which saves most of the memory and upload time of a screen of large pictures; one that
// grows beyond that is loaded whole the first time it does.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Log;
struct Picture;

class PictureTextures {
public:
    // How much larger than first shown a reduced picture may still be drawn sharply.
    static constexpr float kHeadroom = 1.5f;

    PictureTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // Keeps exactly these pictures: loads the missing ones, frees the others, and loads again any
    // kept at a size now too small. `shown` gives, by picture id, the largest size on screen in
    // pixels; a picture not in it (not on screen yet) is loaded whole.
    void keepOnly(const std::vector<const Picture*>& pictures, const std::map<std::string, Vec2>& shown);
    // The picture's texture to draw `drawn` pixels large. It is loaded whole now if no scene named
    // it (a picture set at run time from outside the scene's fields) or if it was kept smaller than
    // it is now drawn (it first showed tiny, then grew); null if its file cannot be read, which is
    // logged once.
    SDL_Texture* get(const Picture& picture, Vec2 drawn);

    size_t size() const { return textures_.size(); }
    // The loaded texture's size in pixels, (0, 0) when it is not loaded.
    Vec2 loadedSize(const Picture& picture) const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null for a file that failed
        int width = 0, height = 0;
        int fileWidth = 0, fileHeight = 0;
        bool whole() const { return width == fileWidth && height == fileHeight; }
    };
    // Makes the entry from a decoded picture (null: the file could not be decoded) and frees it.
    Entry entry(const Picture& picture, SDL_Surface* surface, SDL_Point fileSize);

    SDL_Renderer* renderer_;
    Log& log_;
    std::map<std::string, Entry> textures_;  // by picture id
};

}  // namespace platform
