// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/SdlPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

#include "backend/sdl/ScenePictures.h"
#include "backend/sdl/StrokeMesh.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

// A label whose text changes every frame (a counter) leaves a texture per value; past this many
// the ones not drawn lately are let go.
constexpr size_t kMaxLabels = 256;
// Pixels added around an item's bounds: smoothing and rounding may reach a little beyond them.
constexpr int kMargin = 2;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The largest rect of the picture's aspect that fits inside `rect`, centred in it.
Rect fitted(const Rect& rect, float pictureWidth, float pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float scale = std::min(rect.width / pictureWidth, rect.height / pictureHeight);
    const float w = pictureWidth * scale, h = pictureHeight * scale;
    return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

// The rect a picture is drawn in: fitted to its own shape when it keeps its aspect. The shape is
// the file's (the texture's only when the catalog does not list it), so that the drawn size does not
// depend on the size the picture happens to be decoded at.
Rect drawnRect(const DrawPicture& item, float width, float height) {
    if (!item.preserveAspect) return item.rect;
    if (item.picture && item.picture->width > 0 && item.picture->height > 0)
        return fitted(item.rect, static_cast<float>(item.picture->width), static_cast<float>(item.picture->height));
    return fitted(item.rect, width, height);
}

// A coordinate as a whole pixel, held far outside any screen (and NaN at 0) so that the conversion
// is defined whatever the layout worked out to.
int pixel(float v) {
    constexpr float kFar = 1 << 24;
    return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kFar, kFar));
}

// The whole pixels a rect (SDL's orientation) touches.
SDL_Rect wholePixels(float x, float y, float w, float h) {
    const int x0 = pixel(std::floor(x)), y0 = pixel(std::floor(y));
    const int x1 = pixel(std::ceil(x + w)), y1 = pixel(std::ceil(y + h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A label's lines wrap at its box's width, in whole pixels.
int wrapWidth(const DrawText& text) { return pixel(std::floor(text.rect.width)); }

SDL_Rect grown(SDL_Rect r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{};
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const AssetCatalog& assets, Log& log, DecodePool& pool,
                       Uint32 targetFormat)
    : renderer_(renderer),
      exactScaling_(isSoftware(renderer)),
      pictures_(renderer, log, pool),
      rotated_(renderer),
      texts_(renderer, assets, log),
      targetFormat_(targetFormat) {}

SdlPainter::~SdlPainter() {
    dropScaled();
    dropKept();
}

void SdlPainter::prepareScene(const Engine& engine) {
    // What the scene's first frame shows, and how large, decides each picture's texture size.
    const Rect screen{0, 0, static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    std::map<std::string, Vec2> shown;
    std::set<std::string> visible;
    std::vector<std::pair<const DrawText*, int>> labels;
    const DrawList first = DrawList::build(engine);
    for (const auto& item : first.items()) {
        if (const auto* text = std::get_if<DrawText>(&item)) labels.emplace_back(text, wrapWidth(*text));
        const auto* picture = std::get_if<DrawPicture>(&item);
        if (!picture || !picture->picture) continue;
        const Rect drawn = drawnRect(*picture, picture->rect.width, picture->rect.height);
        Vec2& size = shown[picture->picture->id];
        size = {std::max(size.x, drawn.width), std::max(size.y, drawn.height)};
        // Off screen, or outside its viewport (a strip's later buttons): decoded after the frame.
        if (overlaps(picture->rect, screen) && (!picture->clip || overlaps(picture->rect, *picture->clip)))
            visible.insert(picture->picture->id);
    }
    texts_.keepOnly(labels);
    pictures_.keepOnly(scenePictures(engine), shown, visible);
    dropScaled();
    dropKept();
}

void SdlPainter::rendererReset(const Engine& engine, bool device) {
    dropScaled();
    dropKept();
    shown_ = {};
    if (!device) return;
    texts_.clear();
    pictures_.forgetTextures();
    prepareScene(engine);
}

void SdlPainter::dropScaled() {
    for (auto& [key, copy] : scaled_) SDL_DestroyTexture(copy);
    scaled_.clear();
    rotated_.clear();
    scaledFor_ = pictures_.generation();
}

bool SdlPainter::Placed::operator==(const Placed& other) const {
    return texture == other.texture && w == other.w && h == other.h && resized == other.resized &&
           steps == other.steps && SDL_RectEquals(&at, &other.at) && tint == other.tint &&
           clip.has_value() == other.clip.has_value() && (!clip || SDL_RectEquals(&*clip, &*other.clip));
}

std::optional<SdlPainter::Placed> SdlPainter::place(const DrawItem& item) {
    const auto* picture = std::get_if<DrawPicture>(&item);
    if (!exactScaling_ || !picture) return std::nullopt;
    // What cannot show is not placed, so that no picture is loaded for it.
    if (const SDL_Rect loose = bounds(item, std::nullopt); SDL_RectEmpty(&loose)) return std::nullopt;
    Placed p;
    p.tint = {byte(picture->tint.r), byte(picture->tint.g), byte(picture->tint.b), byte(picture->tint.a)};
    if (picture->clip) {
        const SDL_FRect c = toSdl(*picture->clip);
        p.clip = wholePixels(c.x, c.y, c.w, c.h);
    }
    if (!picture->picture) {
        const auto filled = filledBox(*picture);
        if (!filled) return std::nullopt;
        p.at = *filled;
        return p;
    }
    const Rect listed = drawnRect(*picture, picture->rect.width, picture->rect.height);
    SDL_Texture* texture = pictures_.get(*picture->picture, {listed.width, listed.height});
    if (!texture) return std::nullopt;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const Rect rect = drawnRect(*picture, static_cast<float>(tw), static_cast<float>(th));
    const SDL_FRect dst = toSdl(rect);
    // Whole pixels, and a texture of exactly that size (turned, if the picture is), copied as it
    // is. The size comes from the picture's own size alone, not from where it lies, so that one
    // drifting across pixel boundaries keeps its copy rather than needing a new one every frame.
    p.texture = texture;
    p.w = pixel(std::round(dst.w));
    p.h = pixel(std::round(dst.h));
    p.resized = p.w != tw || p.h != th;
    p.steps = RotatedPictures::steps(picture->rotation);
    if (p.w <= 0 || p.h <= 0) return std::nullopt;
    if (p.steps != 0) {
        const SDL_Point box = RotatedPictures::box(p.w, p.h, p.steps);
        p.at = {pixel(std::round(dst.x + dst.w / 2 - static_cast<float>(box.x) / 2)),
                pixel(std::round(dst.y + dst.h / 2 - static_cast<float>(box.y) / 2)), box.x, box.y};
    } else {
        p.at = {pixel(std::round(dst.x)), pixel(std::round(dst.y)), p.w, p.h};
    }
    return p;
}

SDL_Rect SdlPainter::bounds(const DrawItem& item, const std::optional<Placed>& placed) {
    const SDL_Rect target{0, 0, width_, static_cast<int>(height_)};
    if (placed) return intersection(intersection(placed->at, target), placed->clip.value_or(target));
    auto within = [&](SDL_Rect r, const std::optional<Rect>& clip) {
        r = intersection(grown(r, kMargin), target);
        if (clip) {
            const SDL_FRect c = toSdl(*clip);
            r = intersection(r, wholePixels(c.x, c.y, c.w, c.h));
        }
        return r;
    };
    if (const auto* picture = std::get_if<DrawPicture>(&item)) {
        const Rect& r = picture->rect;
        if (picture->tint.a <= 0 || r.width <= 0 || r.height <= 0) return {};
        // The rect turned about its centre; a fitted picture lies inside it.
        const float a = picture->rotation * std::numbers::pi_v<float> / 180;
        const float hw = (std::fabs(std::cos(a)) * r.width + std::fabs(std::sin(a)) * r.height) / 2;
        const float hh = (std::fabs(std::sin(a)) * r.width + std::fabs(std::cos(a)) * r.height) / 2;
        const Vec2 c = r.center();
        const SDL_FRect f = toSdl({c.x - hw, c.y - hh, 2 * hw, 2 * hh});
        return within(wholePixels(f.x, f.y, f.w, f.h), picture->clip);
    }
    if (const auto* text = std::get_if<DrawText>(&item)) {
        const auto* label = texts_.get(*text, wrapWidth(*text));
        if (!label) return {};
        const SDL_FRect f = labelRect(*text, *label);
        return within(wholePixels(f.x, f.y, f.w, f.h), text->clip);
    }
    const auto& line = std::get<DrawLine>(item);
    if (line.points.empty() || line.width <= 0) return {};
    Vec2 lo = line.points.front(), hi = lo;
    for (const Vec2& p : line.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float reach = line.width / 2 + 1;  // and the stroke's one-pixel fade
    const SDL_FRect f = toSdl({lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach});
    return within(wholePixels(f.x, f.y, f.w, f.h), std::nullopt);
}

std::vector<SDL_Rect> SdlPainter::paint(const DrawList& list, int width, int height, bool whole) {
    pictures_.collect();
    for (const auto& replaced : pictures_.takeReplaced()) {
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (std::get<0>(it->first) != replaced.was) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second);
            it = scaled_.erase(it);
        }
        rotated_.forget(replaced.was);
        // What showed the picture is painted again, now from the larger texture: forgetting what
        // it drew and where it was placed makes it differ from the frame's item.
        for (Layer* layer : {&shown_, &kept_})
            for (size_t i = 0; i < layer->items.size(); ++i)
                if (auto* picture = std::get_if<DrawPicture>(&layer->items[i]);
                    picture && picture->picture == replaced.picture) {
                    picture->picture = nullptr;
                    layer->placed[i].reset();
                }
    }
    if (width != width_ || static_cast<float>(height) != height_) whole = true;
    width_ = width;
    height_ = static_cast<float>(height);
    whole = whole || !shown_.painted;

    const std::span<const DrawItem> now = list.items();
    const DamageRegion region = damage(shown_, now, whole);
    if (region.empty()) return {};

    const bool endsInStroke = now.size() > 1 && std::holds_alternative<DrawLine>(now.back());
    if (endsInStroke && keep(now.first(now.size() - 1), whole)) {
        // Each rectangle from the picture, and the stroke over it.
        SDL_SetTextureBlendMode(keptPicture_, SDL_BLENDMODE_NONE);
        for (const SDL_Rect& rect : region.rects()) {
            painting_ = rect;
            clip_.reset();
            setClip(std::nullopt);
            SDL_RenderCopy(renderer_, keptPicture_, &rect, &rect);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            if (SDL_HasIntersection(&shown_.bounds.back(), &rect)) draw(std::get<DrawLine>(now.back()));
        }
    } else {
        repaint(shown_, region.rects());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    // A scaled copy stays while a picture the target shows (or the one kept under a stroke) is
    // placed on it, drawn lately or not: the frame may need it wherever a neighbour moves.
    std::set<ScaledKey> placedOnCopies;
    for (const Layer* layer : {&shown_, &kept_})
        for (const auto& p : layer->placed)
            if (p && p->texture && p->resized && p->steps == 0) placedOnCopies.insert({p->texture, p->w, p->h});
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (placedOnCopies.contains(it->first)) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second);
            it = scaled_.erase(it);
        }
    }
    if (texts_.size() > kMaxLabels) texts_.dropUnused();
    return region.rects();
}

DamageRegion SdlPainter::damage(Layer& layer, std::span<const DrawItem> now, bool whole) {
    // Items alike from the start and from the end need nothing; in between, an item that differs
    // from the one at its place repaints both its old and its new bounds. Where items came or
    // went, everything between the first and the last difference is repainted. Items placed alike
    // are alike. A texture that went may have been replaced at the same address, so a layer placed
    // with another generation of pictures is repainted whole.
    const auto& before = layer.items;
    const size_t n = now.size(), m = before.size();
    std::vector<SDL_Rect> bounds(n);
    std::vector<std::optional<Placed>> placed(n);
    DamageRegion region(width_, static_cast<int>(height_));
    whole = whole || !layer.painted || layer.generation != pictures_.generation();
    if (!whole) {
        const uint64_t generation = pictures_.generation();
        std::vector<bool> placedYet(n, false);
        auto placeNow = [&](size_t i) {
            if (!placedYet[i]) placed[i] = place(now[i]);
            placedYet[i] = true;
        };
        // now[i] shows what before[j] showed; then it keeps that one's bounds.
        auto same = [&](size_t i, size_t j) {
            bool alike = now[i] == before[j];
            if (alike) {
                placed[i] = layer.placed[j];
                placedYet[i] = true;
            } else if (layer.placed[j]) {
                placeNow(i);
                alike = placed[i] && *placed[i] == *layer.placed[j];
            }
            if (alike) bounds[i] = layer.bounds[j];
            return alike;
        };
        const size_t common = std::min(n, m);
        size_t head = 0, tail = 0;
        while (head < common && same(head, head)) ++head;
        while (tail < common - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
        const size_t nowMiddle = n - head - tail, beforeMiddle = m - head - tail;
        for (size_t k = 0; k < std::max(nowMiddle, beforeMiddle); ++k) {
            if (nowMiddle == beforeMiddle && same(head + k, head + k)) continue;
            if (k < beforeMiddle) region.add(layer.bounds[head + k]);
            if (k < nowMiddle) {
                placeNow(head + k);
                region.add(bounds[head + k] = this->bounds(now[head + k], placed[head + k]));
            }
        }
        // Placing loaded a picture again (it outgrew its texture): place everything anew.
        if (pictures_.generation() != generation) {
            whole = true;
            region = DamageRegion(width_, static_cast<int>(height_));
        }
    }
    if (whole) {
        region.addWhole();
        for (uint64_t generation = pictures_.generation() + 1; generation != pictures_.generation();) {
            generation = pictures_.generation();
            for (size_t i = 0; i < n; ++i) bounds[i] = this->bounds(now[i], placed[i] = place(now[i]));
        }
    }
    layer.items.assign(now.begin(), now.end());
    layer.placed = std::move(placed);
    layer.bounds = std::move(bounds);
    layer.painted = true;
    layer.generation = pictures_.generation();
    return region;
}

void SdlPainter::repaint(const Layer& layer, const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& rect : rects) {
        painting_ = rect;
        clip_.reset();
        setClip(std::nullopt);
        // What lies under the last opaque box that fills the rectangle cannot show: painting starts
        // from that box (a backdrop, mostly), not from a white page and everything under it.
        size_t first = layer.items.size();
        while (first > 0 && !covers(layer.placed[first - 1], rect)) --first;
        if (first == 0) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
            SDL_RenderFillRect(renderer_, &rect);
        } else {
            --first;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = first; i < layer.items.size(); ++i) {
            if (SDL_HasIntersection(&layer.bounds[i], &rect)) draw(layer.items[i], layer.placed[i]);
        }
    }
}

bool SdlPainter::keep(std::span<const DrawItem> under, bool whole) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // The software renderer blends each pixel format with its own rounding: the picture takes the
    // target's, so that what is copied from it is what painting the frame gives.
    Uint32 format = targetFormat_;
    if (target) SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    const int height = static_cast<int>(height_);
    int keptWidth = 0, keptHeight = 0;
    Uint32 keptFormat = 0;
    if (keptPicture_) SDL_QueryTexture(keptPicture_, &keptFormat, nullptr, &keptWidth, &keptHeight);
    if (keptPicture_ && (keptWidth != width_ || keptHeight != height || keptFormat != format)) dropKept();
    if (!keptPicture_) {
        keptPicture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height);
        if (!keptPicture_) return false;
    }
    // A new stroke on top of what the picture shows is drawn onto it, once; anything else is
    // repainted where it changed, as on the frame.
    const bool added = kept_.painted && !whole && kept_.generation == pictures_.generation() &&
                       under.size() > kept_.items.size() &&
                       std::equal(kept_.items.begin(), kept_.items.end(), under.begin());
    SDL_SetRenderTarget(renderer_, keptPicture_);
    clip_.reset();
    if (added) {
        painting_ = {0, 0, width_, height};
        setClip(std::nullopt);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = kept_.items.size(); i < under.size(); ++i) {
            kept_.placed.push_back(place(under[i]));
            kept_.bounds.push_back(bounds(under[i], kept_.placed.back()));
            draw(under[i], kept_.placed.back());
        }
        kept_.items.assign(under.begin(), under.end());
        kept_.generation = pictures_.generation();
    } else {
        repaint(kept_, damage(kept_, under, whole).rects());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    clip_.reset();  // a change of target drops the clip
    return true;
}

void SdlPainter::dropKept() {
    if (keptPicture_) SDL_DestroyTexture(keptPicture_);
    keptPicture_ = nullptr;
    kept_ = {};
}

bool SdlPainter::setClip(const std::optional<Rect>& clip) {
    SDL_Rect r = painting_;
    if (clip) {
        const SDL_FRect f = toSdl(*clip);
        r = intersection(r, wholePixels(f.x, f.y, f.w, f.h));
    }
    if (r.w <= 0 || r.h <= 0) return false;
    if (!clip_ || !SDL_RectEquals(&*clip_, &r)) {
        SDL_RenderSetClipRect(renderer_, &r);
        clip_ = r;
    }
    return true;
}

SDL_FRect SdlPainter::toSdl(const Rect& rect) const {
    return {rect.x, height_ - rect.y - rect.height, rect.width, rect.height};
}

SDL_FRect SdlPainter::labelRect(const DrawText& item, const TextTextures::Rendered& label) const {
    const float w = static_cast<float>(label.width), h = static_cast<float>(label.height);
    float x = item.rect.x;
    if (item.align == TextAlign::Center) x += (item.rect.width - w) / 2;
    if (item.align == TextAlign::Right) x += item.rect.width - w;
    const float y = item.rect.y + (item.rect.height - h) / 2;
    return toSdl({x, y, w, h});
}

SDL_Texture* SdlPainter::scaled(SDL_Texture* texture, int w, int h) {
    const ScaledKey key{texture, w, h};
    if (auto it = scaled_.find(key); it != scaled_.end()) return it->second;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, out);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The picture's own pixels, alpha and all, at the new size.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    clip_.reset();  // a change of target drops the clip
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    scaled_[key] = out;
    return out;
}

std::array<SDL_Vertex, 4> SdlPainter::boxCorners(const DrawPicture& item, SDL_Color colour) const {
    const Vec2 centre = item.rect.center();
    const float a = item.rotation * std::numbers::pi_v<float> / 180, cs = std::cos(a), sn = std::sin(a);
    auto corner = [&](float dx, float dy) {
        const Vec2 p{centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
        return SDL_Vertex{{p.x, height_ - p.y}, colour, {0, 0}};
    };
    const float hw = item.rect.width / 2, hh = item.rect.height / 2;
    return {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
}

std::optional<SDL_Rect> SdlPainter::filledBox(const DrawPicture& item) const {
    if (!exactScaling_ || item.picture || item.rotation != 0 || item.rect.width <= 0 ||
        item.rect.height <= 0)
        return std::nullopt;
    // The software renderer takes a corner's whole pixel by truncation and fills the pixels whose
    // centres lie inside: for a box that is not turned, exactly the pixels between its corners.
    const auto v = boxCorners(item, {});
    auto whole = [](float f) { return pixel(std::trunc(f)); };
    const int x0 = whole(v[0].position.x), x1 = whole(v[1].position.x);
    const int y0 = whole(v[2].position.y), y1 = whole(v[0].position.y);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SdlPainter::covers(const std::optional<Placed>& placed, const SDL_Rect& rect) {
    if (!placed || placed->texture || placed->tint[3] != 255) return false;
    const SDL_Rect shown = placed->clip ? intersection(placed->at, *placed->clip) : placed->at;
    SDL_Rect inside{};
    return SDL_IntersectRect(&shown, &rect, &inside) && SDL_RectEquals(&inside, &rect);
}

void SdlPainter::draw(const DrawItem& item, const std::optional<Placed>& placed) {
    if (const auto* picture = std::get_if<DrawPicture>(&item)) return draw(*picture, placed);
    if (const auto* text = std::get_if<DrawText>(&item)) return draw(*text);
    draw(std::get<DrawLine>(item));
}

void SdlPainter::draw(const DrawPicture& item, const std::optional<Placed>& placed) {
    if (item.tint.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) return;
    if (pictures_.generation() != scaledFor_) dropScaled();  // a texture went: its scaled copies may not stay
    if (placed && placed->texture) {
        SDL_Texture* texture = placed->texture;
        if (placed->steps != 0) {
            texture = rotated_.get(texture, placed->w, placed->h, item.rotation).texture;
            clip_.reset();  // making a copy drops the clip
        } else if (placed->resized) {
            texture = scaled(texture, placed->w, placed->h);
        }
        if (!texture || !setClip(item.clip)) return;
        SDL_SetTextureColorMod(texture, placed->tint[0], placed->tint[1], placed->tint[2]);
        SDL_SetTextureAlphaMod(texture, placed->tint[3]);
        SDL_RenderCopy(renderer_, texture, nullptr, &placed->at);
        return;
    }
    const Rect listed = drawnRect(item, item.rect.width, item.rect.height);
    SDL_Texture* texture = placed || !item.picture ? nullptr : pictures_.get(*item.picture, {listed.width, listed.height});
    if (!texture) {
        if (!setClip(item.clip)) return;
        // No picture: a plain box in the tint colour, turned like a picture would be.
        const SDL_Color c{byte(item.tint.r), byte(item.tint.g), byte(item.tint.b), byte(item.tint.a)};
        // An opaque box covers what lies under it whatever the blending: unblended, the software
        // renderer fills it in place rather than through a scratch surface as large as the box.
        const bool opaque = c.a == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (placed) {
            // The renderer fills at least a pixel of an empty rectangle; its triangles fill none.
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            if (!SDL_RectEmpty(&placed->at)) SDL_RenderFillRect(renderer_, &placed->at);
        } else {
            const auto v = boxCorners(item, c);
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, nullptr, v.data(), 4, indices, 6);
        }
        if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // On the software renderer a picture with a texture is placed, unless it is too small to show.
    if (exactScaling_) return;
    if (!setClip(item.clip)) return;
    SDL_SetTextureColorMod(texture, byte(item.tint.r), byte(item.tint.g), byte(item.tint.b));
    SDL_SetTextureAlphaMod(texture, byte(item.tint.a));
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const Rect rect = drawnRect(item, static_cast<float>(tw), static_cast<float>(th));
    const SDL_FRect dst = toSdl(rect);
    // SDL turns clockwise on a y-down target; the DrawList turns counter-clockwise on y-up.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
}

void SdlPainter::draw(const DrawText& item) {
    const auto* label = texts_.get(item, wrapWidth(item));
    if (!label || !setClip(item.clip)) return;
    const SDL_FRect dst = labelRect(item, *label);
    SDL_RenderCopyF(renderer_, label->texture, nullptr, &dst);
}

void SdlPainter::draw(const DrawLine& item) {
    if (!setClip(std::nullopt)) return;
    vertices_.clear();
    StrokeMesh::build(item, height_, vertices_);
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

}  // namespace platform
