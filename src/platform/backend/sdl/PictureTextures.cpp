#include "platform/backend/sdl/PictureTextures.h"

#include <SDL2/SDL_image.h>

#include <set>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform {

PictureTextures::~PictureTextures() {
    for (auto& [id, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

void PictureTextures::keepOnly(const std::vector<const Picture*>& pictures) {
    std::set<std::string> wanted;
    for (const Picture* p : pictures) wanted.insert(p->id);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second) SDL_DestroyTexture(it->second);
        it = textures_.erase(it);
    }
    for (const Picture* p : pictures) get(*p);
}

SDL_Texture* PictureTextures::get(const Picture& picture) {
    auto it = textures_.find(picture.id);
    if (it != textures_.end()) return it->second;
    return textures_[picture.id] = load(picture);
}

SDL_Texture* PictureTextures::load(const Picture& picture) {
    SDL_Texture* texture = IMG_LoadTexture(renderer_, picture.file.c_str());
    if (!texture) {
        log_.error("picture '" + picture.id + "': cannot load " + picture.file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace platform
