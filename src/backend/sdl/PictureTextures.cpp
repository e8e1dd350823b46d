// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/PictureTextures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "backend/sdl/PictureFile.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// The size a picture of width x height is decoded at to be drawn `shown` large, never above its own.
// Drawn in that very shape (`drawn`; a stretched picture too), those pixels themselves, so that the
// software renderer copies the texture as it is; else (a guess at the size) the least size in its own
// shape that covers them, or the drawn pixels if they are in its shape to a pixel's rounding.
SDL_Point neededSize(int width, int height, Vec2 shown, bool drawn) {
    const auto side = [](float v, int most) { return std::clamp(static_cast<int>(std::lround(v)), 1, most); };
    const SDL_Point pixels{side(shown.x, width), side(shown.y, height)};
    if (drawn) return pixels;
    const float scale = std::max(shown.x / static_cast<float>(width), shown.y / static_cast<float>(height));
    if (!(scale < 1)) return {width, height};
    const SDL_Point cover{std::max(1, static_cast<int>(std::ceil(static_cast<float>(width) * scale - 0.01f))),
                          std::max(1, static_cast<int>(std::ceil(static_cast<float>(height) * scale - 0.01f)))};
    if (std::abs(cover.x - pixels.x) <= 1 && std::abs(cover.y - pixels.y) <= 1) return pixels;
    return cover;
}

// A texture kept for a new scene holds at most this many times the pixels the scene needs: one
// shown large in a scene and small in the next is decoded again, smaller, rather than kept large
// beside a scaled copy.
constexpr float kMostSpare = 1.5f;

// Drawn larger than the texture holds, by more than the rounding to whole pixels.
bool outgrows(Vec2 drawn, int width, int height) {
    return std::lround(drawn.x) > width || std::lround(drawn.y) > height;
}

SDL_Surface* stretched(SDL_Surface* source, int width, int height) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) SDL_SoftStretchLinear(source, nullptr, out, nullptr);
    SDL_FreeSurface(source);
    return out;
}

// Shrinks by halves first, each a true average of four pixels, so a large reduction stays smooth.
SDL_Surface* shrunk(SDL_Surface* picture, SDL_Point size) {
    if (!picture || (picture->w <= size.x && picture->h <= size.y)) return picture;
    SDL_Surface* current = picture;
    if (picture->format->format != SDL_PIXELFORMAT_RGBA32) {
        current = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(picture);
    }
    while (current && current->w / 2 >= size.x && current->h / 2 >= size.y)
        current = stretched(current, current->w / 2, current->h / 2);
    if (current && (current->w != size.x || current->h != size.y)) current = stretched(current, size.x, size.y);
    return current;
}

}  // namespace

PictureTextures::~PictureTextures() {
    while (!pending_.empty()) drop(pending_.begin());
    for (auto& [id, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

void PictureTextures::forgetTextures() {
    for (auto& [id, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
    ++generation_;
}

Vec2 PictureTextures::loadedSize(const Picture& picture) const {
    auto it = textures_.find(picture.id);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

void PictureTextures::submit(const Picture& picture, const Vec2* shown, bool drawn, bool urgent) {
    // The drawn shape only for a picture whose own shape is listed: drawn fitted, it is in that shape.
    Pending& p = pending_[picture.id] = {&picture, shown ? std::optional<Vec2>(*shown) : std::nullopt,
                                         drawn && picture.width > 0 && picture.height > 0,
                                         std::make_shared<Decoded>(), nullptr};
    if (urgent) start(p, true);
}

void PictureTextures::start(Pending& p, bool urgent) {
    auto decoded = p.decoded;
    p.task = pool_.submit(
        [decoded, picture = *p.picture, fit = p.fit, drawn = p.drawn] {
            // With its size listed, the size it needs is known before it is read, so the least of
            // its files that holds that is read.
            const bool listed = picture.width > 0 && picture.height > 0;
            const SDL_Point need = fit && listed ? neededSize(picture.width, picture.height, *fit, drawn) : SDL_Point{};
            SDL_Surface* surface = PictureFile::load(picture, decoded->error, need);
            if (!surface) return;
            decoded->fileSize = listed ? SDL_Point{picture.width, picture.height} : SDL_Point{surface->w, surface->h};
            if (fit) surface = shrunk(surface, listed ? need : neededSize(surface->w, surface->h, *fit, false));
            decoded->surface = surface;
        },
        urgent);
}

void PictureTextures::finish(std::map<std::string, Pending>::iterator it) {
    if (!it->second.task) start(it->second, true);
    pool_.wait(it->second.task);
    const Pending p = std::move(it->second);
    pending_.erase(it);
    Entry made = entry(*p.picture, p.decoded->surface, p.decoded->fileSize, p.decoded->error);
    p.decoded->surface = nullptr;
    if (auto have = textures_.find(p.picture->id); have != textures_.end() && have->second.texture) {
        // Decoded again larger: the larger one replaces it, or, if that failed, it stays as it is.
        if (made.texture) {
            replaced_.push_back({p.picture, have->second.texture});
            SDL_DestroyTexture(have->second.texture);
            have->second = made;
        } else {
            have->second.settled = true;
        }
    } else {
        textures_[p.picture->id] = made;
    }
    if (pending_.empty()) DecodePool::trim();
}

void PictureTextures::drop(std::map<std::string, Pending>::iterator it) {
    if (it->second.task) pool_.cancel(it->second.task);
    if (it->second.decoded->surface) SDL_FreeSurface(it->second.decoded->surface);
    pending_.erase(it);
}

void PictureTextures::keepOnly(const std::vector<const Picture*>& pictures, const std::map<std::string, Vec2>& shown,
                               const std::set<std::string>& now) {
    // A picture not drawn yet is likely to show where one of its own size does (a deck's cards, one
    // after another, in one image); else no larger than the largest drawn.
    auto grow = [](std::optional<Vec2>& to, Vec2 size) {
        to = Vec2{std::max(to ? to->x : 0.0f, size.x), std::max(to ? to->y : 0.0f, size.y)};
    };
    std::optional<Vec2> largest;
    std::map<std::pair<int, int>, std::optional<Vec2>> bySize;
    for (const Picture* p : pictures)
        if (auto size = shown.find(p->id); size != shown.end()) {
            grow(largest, size->second);
            grow(bySize[{p->width, p->height}], size->second);
        }
    // What the scene does not name goes first, so that the last scene's pictures and the new
    // one's decoding never take memory at once.
    std::set<std::string> wanted;
    for (const Picture* p : pictures) wanted.insert(p->id);
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (wanted.count(it->first)) ++it;
        else drop(it++);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        ++generation_;
        it = textures_.erase(it);
    }
    std::vector<std::string> first;
    for (const Picture* p : pictures) {
        const auto size = shown.find(p->id);
        const auto alike = bySize.find({p->width, p->height});
        const Vec2* wantedSize = size != shown.end()        ? &size->second
                                 : alike != bySize.end()    ? &*alike->second
                                 : largest                  ? &*largest
                                                            : nullptr;
        const bool urgent = now.count(p->id) > 0;
        if (auto have = textures_.find(p->id); have != textures_.end()) {
            const Entry& e = have->second;
            const bool listed = p->width > 0 && p->height > 0;
            const SDL_Point need =
                wantedSize ? neededSize(e.fileWidth, e.fileHeight, *wantedSize, listed && size != shown.end()) : SDL_Point{};
            const bool bigEnough = !e.texture || e.whole() || (wantedSize && e.width >= need.x && e.height >= need.y);
            const bool tooLarge = e.texture && wantedSize &&
                                  static_cast<float>(e.width) * static_cast<float>(e.height) >
                                      kMostSpare * static_cast<float>(need.x) * static_cast<float>(need.y);
            if (bigEnough && !tooLarge) continue;
            SDL_DestroyTexture(e.texture);
            ++generation_;
            textures_.erase(have);
        }
        if (auto on = pending_.find(p->id); on != pending_.end()) {
            // On its way from the last scene: kept if it comes large enough.
            const Pending& was = on->second;
            const bool enough = !was.fit || (wantedSize && was.fit->x >= wantedSize->x && was.fit->y >= wantedSize->y);
            if (enough) {
                if (urgent) first.push_back(p->id);
                continue;
            }
            drop(on);
        }
        submit(*p, wantedSize, size != shown.end(), urgent);
        if (urgent) first.push_back(p->id);
    }
    // The first frame's pictures now, in the order asked, the pool's workers taking the others.
    for (const auto& id : first)
        if (auto it = pending_.find(id); it != pending_.end()) finish(it);
    collect();
}

void PictureTextures::collect() {
    size_t decoding = 0;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->second.task) {
            ++it;
        } else if (pool_.done(it->second.task)) {
            finish(it++);
        } else {
            ++decoding;
            ++it;
        }
    }
    // A few at a time: each decoded picture waits, whole, until a frame takes it up.
    const size_t most = pool_.workers() + 1;
    for (auto& [id, p] : pending_) {
        if (decoding >= most) break;
        if (p.task) continue;
        start(p, false);
        ++decoding;
    }
}

SDL_Texture* PictureTextures::get(const Picture& picture, Vec2 drawn) {
    auto it = textures_.find(picture.id);
    bool onItsWay = pending_.count(picture.id) > 0;
    if (it == textures_.end() && onItsWay) {
        finish(pending_.find(picture.id));
        it = textures_.find(picture.id);
        onItsWay = false;
    }
    if (it != textures_.end()) {
        const Entry& e = it->second;
        if (e.texture && !e.whole() && !e.settled && !onItsWay && outgrows(drawn, e.width, e.height)) {
            // The rest of this frame, and the next few, draw it from what it has, a little soft.
            const Vec2 fit{drawn.x * kGrowth, drawn.y * kGrowth};
            submit(picture, &fit, true, true);
        }
        return e.texture;
    }
    std::string error;
    SDL_Surface* surface = PictureFile::load(picture, error);
    const SDL_Point fileSize = surface ? SDL_Point{surface->w, surface->h} : SDL_Point{};
    return (textures_[picture.id] = entry(picture, surface, fileSize, error)).texture;
}

PictureTextures::Entry PictureTextures::entry(const Picture& picture, SDL_Surface* surface, SDL_Point fileSize,
                                              const std::string& error) {
    if (!surface) {
        log_.error("picture '" + picture.id + "': cannot load " + picture.file.string() + ": " + error);
        return {};
    }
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
