// The pictures of the running scene as textures of one renderer, each loaded once (SDL2_image) and
// shared by every image that shows it. A scene's pictures are loaded when it loads and the ones it
// no longer names are freed, so nothing is read from disk while a scene runs.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

namespace platform {

class Log;
struct Picture;

class PictureTextures {
public:
    PictureTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // Keeps exactly these pictures: loads the missing ones, frees the others.
    void keepOnly(const std::vector<const Picture*>& pictures);
    // The picture's texture, loading it now if no scene named it (a picture set at run time from
    // outside the scene's fields); null if its file cannot be read, which is logged once.
    SDL_Texture* get(const Picture& picture);

    size_t size() const { return textures_.size(); }

private:
    // Makes the texture from a decoded picture (null: the file could not be decoded) and frees it.
    SDL_Texture* texture(const Picture& picture, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    Log& log_;
    std::map<std::string, SDL_Texture*> textures_;  // by picture id; null for a file that failed
};

}  // namespace platform
