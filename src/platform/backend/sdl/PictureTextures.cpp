#include "platform/backend/sdl/PictureTextures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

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
    std::vector<const Picture*> missing;
    for (const Picture* p : pictures)
        if (!textures_.count(p->id)) missing.push_back(p);
    // Decoding the files is most of a scene's load time and needs no renderer, so it is spread
    // over the cores; only making the textures stays on this thread.
    std::vector<SDL_Surface*> surfaces(missing.size(), nullptr);
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i = next++; i < missing.size(); i = next++) surfaces[i] = IMG_Load(missing[i]->file.c_str());
    };
    const size_t workers = std::min<size_t>({missing.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(decode);
    decode();
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < missing.size(); ++i) textures_[missing[i]->id] = texture(*missing[i], surfaces[i]);
}

SDL_Texture* PictureTextures::get(const Picture& picture) {
    auto it = textures_.find(picture.id);
    if (it != textures_.end()) return it->second;
    return textures_[picture.id] = texture(picture, IMG_Load(picture.file.c_str()));
}

SDL_Texture* PictureTextures::texture(const Picture& picture, SDL_Surface* surface) {
    if (!surface) {
        log_.error("picture '" + picture.id + "': cannot load " + picture.file.string());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        log_.error("picture '" + picture.id + "': " + picture.file.string() + " makes no texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace platform
