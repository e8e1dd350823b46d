/*
 * Decodes picture files into SDL textures and keeps them in one map by picture id, holding the
 * smallest size that still draws sharply. keepOnly settles the map for a scene: it drops what is
 * too small or no longer named, decodes the rest on several threads, then turns the surfaces into
 * textures on the calling thread. get serves the drawing code from the same map and goes back to
 * the file when an id is absent or its texture is too small. Both build their entries through
 * entry, which takes over the surface and stores a failure as an entry with a null texture, so a
 * bad file is not tried again at every draw.
 */
#include "platform/backend/sdl/PictureTextures.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// The size a picture needs to be drawn `shown` large with headroom, never above its own.
SDL_Point neededSize(int width, int height, Vec2 shown) {
    // The larger of the two ratios wins, so the reduced picture covers the shown box on both axes.
    // A 2000x1000 file shown 250x250 has ratios 0.125 and 0.25; 0.25 * 1.5 gives 0.375, hence
    // 750x375.
    const float scale = std::min(1.0f, PictureTextures::kHeadroom * std::max(shown.x / static_cast<float>(width),
                                                                             shown.y / static_cast<float>(height)));
    // Rounding up and the floor of 1 keep a very thin or tiny picture from getting a zero side,
    // which no surface could hold.
    return {std::max(1, static_cast<int>(std::ceil(static_cast<float>(width) * scale))),
            std::max(1, static_cast<int>(std::ceil(static_cast<float>(height) * scale)))};
}

// Takes ownership of source and frees it even when the new surface cannot be made, so a caller
// must use only the result, which may be null. Source must already be RGBA32, because the linear
// stretch works between 32-bit surfaces of one format.
SDL_Surface* stretched(SDL_Surface* source, int width, int height) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) SDL_SoftStretchLinear(source, nullptr, out, nullptr);
    SDL_FreeSurface(source);
    return out;
}

// Shrinks by halves first, each a true average of four pixels, so a large reduction stays smooth.
SDL_Surface* shrunk(SDL_Surface* picture, SDL_Point size) {
    // Null and pictures already small enough pass through untouched, still in the file's own pixel
    // format; otherwise picture is freed here and the caller owns what is returned.
    if (!picture || (picture->w <= size.x && picture->h <= size.y)) return picture;
    SDL_Surface* current = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    // Halving stops before either side would fall below the target, and the last step covers the
    // remainder: 2000x1000 towards 750x375 goes to 1000x500, then straight to 750x375.
    while (current && current->w / 2 >= size.x && current->h / 2 >= size.y)
        current = stretched(current, current->w / 2, current->h / 2);
    if (current && (current->w != size.x || current->h != size.y)) current = stretched(current, size.x, size.y);
    return current;
}

}  // namespace

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures
// too.
PictureTextures::~PictureTextures() {
    for (auto& [id, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Gives the size of the texture as kept, which may be smaller than the file; a file that failed
// also yields (0, 0).
Vec2 PictureTextures::loadedSize(const Picture& picture) const {
    auto it = textures_.find(picture.id);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

void PictureTextures::keepOnly(const std::vector<const Picture*>& pictures, const std::map<std::string, Vec2>& shown) {
    struct Job {
        const Picture* picture;
        const Vec2* shown;  // null: load whole
        SDL_Surface* surface = nullptr;
        SDL_Point fileSize{};
    };
    std::vector<Job> jobs;
    std::set<std::string> wanted;
    for (const Picture* p : pictures) {
        wanted.insert(p->id);
        const auto size = shown.find(p->id);
        // Points into the caller's map, which outlives the worker threads because they are joined
        // before this call returns.
        const Vec2* wantedSize = size == shown.end() ? nullptr : &size->second;
        if (auto have = textures_.find(p->id); have != textures_.end()) {
            const Entry& e = have->second;
            // An entry stays if it is whole, if its file failed before, or if it covers the size
            // now needed with headroom. With no shown size only a whole texture will do, so a
            // reduced one is dropped and queued again.
            const SDL_Point need = wantedSize ? neededSize(e.fileWidth, e.fileHeight, *wantedSize) : SDL_Point{};
            const bool bigEnough =
                !e.texture || e.whole() || (wantedSize && e.width >= need.x && e.height >= need.y);
            if (bigEnough) continue;
            SDL_DestroyTexture(e.texture);
            textures_.erase(have);
        }
        jobs.push_back({p, wantedSize});
    }
    // Textures that are no longer wanted go before any decoding starts, so they do not take up
    // memory beside the new ones.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
    }
    // Decoding and shrinking are most of a scene's load time and need no renderer, so they are
    // spread over the cores; only making the textures stays on this thread.
    std::atomic<size_t> next{0};
    // The shared counter hands each index to one worker, so no two threads write the same job and
    // no lock is needed. The jobs vector must not grow while the workers run.
    auto decode = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            job.surface = IMG_Load(job.picture->file.c_str());
            if (!job.surface) continue;
            // Taken before shrinking, which frees this surface; entry needs the file's own size to
            // tell a whole texture from a reduced one.
            job.fileSize = {job.surface->w, job.surface->h};
            if (job.shown) job.surface = shrunk(job.surface, neededSize(job.fileSize.x, job.fileSize.y, *job.shown));
        }
    };
    // hardware_concurrency may report 0, hence the floor of 1. Three jobs on a machine with twelve
    // cores give three workers: two threads and the calling one. With no jobs, no thread starts
    // and decode returns at once.
    const size_t workers = std::min<size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(decode);
    decode();
    // Joining comes first, so that every surface is finished and visible to this thread before it
    // is read.
    for (auto& t : threads) t.join();
    for (Job& job : jobs) textures_[job.picture->id] = entry(*job.picture, job.surface, job.fileSize);
}

// The returned texture stays owned by the map and is good until a later get or keepOnly replaces
// or drops it.
SDL_Texture* PictureTextures::get(const Picture& picture, Vec2 drawn) {
    auto it = textures_.find(picture.id);
    if (it != textures_.end()) {
        const Entry& e = it->second;
        // Compares with the drawn size alone, without headroom: a texture kept at 750x375 serves a
        // draw 700 wide, while one 800 wide makes it load whole. A whole texture is accepted at
        // any size, so the reload does not repeat.
        const bool sharp = !e.texture || e.whole() ||
                           (drawn.x <= static_cast<float>(e.width) && drawn.y <= static_cast<float>(e.height));
        if (sharp) return e.texture;
        SDL_DestroyTexture(e.texture);
    }
    // The entry still holds the destroyed texture at this point; the assignment below overwrites
    // it, even when loading fails.
    SDL_Surface* surface = IMG_Load(picture.file.c_str());
    const SDL_Point fileSize = surface ? SDL_Point{surface->w, surface->h} : SDL_Point{};
    return (textures_[picture.id] = entry(picture, surface, fileSize)).texture;
}

PictureTextures::Entry PictureTextures::entry(const Picture& picture, SDL_Surface* surface, SDL_Point fileSize) {
    if (!surface) {
        log_.error("picture '" + picture.id + "': cannot load " + picture.file.string());
        return {};
    }
    // The first size is the surface's, perhaps reduced, and the second the file's; whole compares
    // the two.
    Entry e{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, fileSize.x, fileSize.y};
    SDL_FreeSurface(surface);
    if (!e.texture) {
        log_.error("picture '" + picture.id + "': " + picture.file.string() + " makes no texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

}  // namespace platform
