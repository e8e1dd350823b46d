/*
 * Draws a frame's items in list order through one draw overload per kind of item, fetching
 * textures from the picture and label stores. prepareScene fills the picture store from the
 * engine's first draw list, so that paint seldom has to load a file. paint either clears and draws
 * everything, or, when the last item is a stroke, lets showKept copy a stored picture of all the
 * items beneath and draws only that stroke. The drawing methods depend on height_, which paint
 * sets first, and on clipped_, which must agree with the clip set on the renderer.
 */
#include "platform/backend/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/backend/sdl/ScenePictures.h"
#include "platform/backend/sdl/StrokeMesh.h"
#include "platform/core/Assets.h"

namespace platform {

namespace {

// A label whose text changes every frame (a counter) leaves a texture per value; past this many
// the ones not drawn lately are let go.
constexpr size_t kMaxLabels = 256;

// Clamped first, since a tint outside 0 to 1 would wrap in the cast; 0.5 becomes 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The largest rect of the picture's aspect that fits inside `rect`, centred in it.
Rect fitted(const Rect& rect, float pictureWidth, float pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    // The tighter side decides: a 50x50 picture in a 200x100 rect scales by 2 to 100x100 and sits
    // 50 in from the left.
    const float scale = std::min(rect.width / pictureWidth, rect.height / pictureHeight);
    const float w = pictureWidth * scale, h = pictureHeight * scale;
    return {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const AssetCatalog& assets, Log& log)
    : renderer_(renderer), pictures_(renderer, log), texts_(renderer, assets, log) {}

void SdlPainter::prepareScene(const Engine& engine) {
    // What the scene's first frame shows, and how large, decides each picture's texture size.
    std::map<std::string, Vec2> shown;
    const DrawList first = DrawList::build(engine);
    for (const auto& item : first.items()) {
        const auto* picture = std::get_if<DrawPicture>(&item);
        if (!picture || !picture->picture) continue;
        // Width and height grow separately, so a picture shown at 100x40 and at 60x80 is recorded
        // as 100x80 and covers both uses.
        Vec2& size = shown[picture->picture->id];
        size = {std::max(size.x, picture->rect.width), std::max(size.y, picture->rect.height)};
    }
    pictures_.keepOnly(scenePictures(engine), shown);
    texts_.dropUnused();
}

SdlPainter::~SdlPainter() {
    if (kept_) SDL_DestroyTexture(kept_);
}

void SdlPainter::paint(const DrawList& list, int screenHeight) {
    height_ = static_cast<float>(screenHeight);
    const std::span<const DrawItem> items = list.items();
    const bool endsInStroke = items.size() > 1 && std::holds_alternative<DrawLine>(items.back());
    // showKept gives false before it has painted anything, so the full path below can take over
    // with a fresh clear.
    if (endsInStroke && showKept(items.first(items.size() - 1))) {
        drawItems(items.last(1));
    } else {
        // Boxes and strokes have no texture and take this blend mode from the renderer; without it
        // the faded edges of strokes would come out solid.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderClear(renderer_);
        clipped_ = false;
        drawItems(items);
    }
    // Leaves the renderer without a clip, so that the next clear or whatever else draws on it is
    // not cut.
    setClip(std::nullopt);
    if (texts_.size() > kMaxLabels) texts_.dropUnused();
}

void SdlPainter::drawItems(std::span<const DrawItem> items) {
    // Later items cover earlier ones. Every kind a DrawItem can hold needs its own draw overload
    // for this to compile.
    for (const auto& item : items) std::visit([this](const auto& i) { draw(i); }, item);
}

bool SdlPainter::showKept(std::span<const DrawItem> under) {
    int width = 0, height = 0;
    if (!SDL_RenderTargetSupported(renderer_) || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    int keptWidth = 0, keptHeight = 0;
    if (kept_) SDL_QueryTexture(kept_, nullptr, nullptr, &keptWidth, &keptHeight);
    // A picture of another size would be stretched by the copy, so it is dropped and made anew
    // when the output size changes.
    if (kept_ && (keptWidth != width || keptHeight != height)) {
        SDL_DestroyTexture(kept_);
        kept_ = nullptr;
    }
    const bool made = !kept_;
    if (made) {
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!kept_) return false;
    }
    // A new stroke puts the one before it under it: the picture gains what was added on top.
    const bool extended = !made && keptItems_.size() <= under.size() &&
                          std::equal(keptItems_.begin(), keptItems_.end(), under.begin());
    if (!extended || keptItems_.size() < under.size()) {
        // Any clip is lifted before the target changes and again before it changes back, so one
        // left by an item does not carry over.
        setClip(std::nullopt);
        SDL_SetRenderTarget(renderer_, kept_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (!extended) {
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
            SDL_RenderClear(renderer_);
            keptItems_.clear();
        }
        clipped_ = false;
        // The size is 0 after the clear above, so this paints the whole list or just the new tail.
        drawItems(under.subspan(keptItems_.size()));
        setClip(std::nullopt);
        // The default target must be back before the copy below, as a texture cannot be drawn onto
        // itself.
        SDL_SetRenderTarget(renderer_, nullptr);
        keptItems_.assign(under.begin(), under.end());
    }
    // Without blending the copy replaces every pixel of the last frame, which is why this path
    // needs no clear.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    clipped_ = false;
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    return true;
}

void SdlPainter::setClip(const std::optional<Rect>& clip) {
    // Skips the SDL call when there is no clip to lift, the usual case for a run of unclipped
    // items.
    if (!clip && !clipped_) return;
    clipped_ = clip.has_value();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels that the clip touches.
    const SDL_FRect f = toSdl(*clip);
    // A clip from 10.3 to 15.7 becomes 10 to 16, so partly covered edge pixels still show. The
    // floor of 0 below guards against a negative size.
    const int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
    const int x1 = static_cast<int>(std::ceil(f.x + f.w)), y1 = static_cast<int>(std::ceil(f.y + f.h));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// SDL wants the top edge: on a target 600 high, a rect at y 100 and 50 high starts at 600 - 100 -
// 50 = 450.
SDL_FRect SdlPainter::toSdl(const Rect& rect) const {
    return {rect.x, height_ - rect.y - rect.height, rect.width, rect.height};
}

void SdlPainter::draw(const DrawPicture& item) {
    // Leaving here for invisible items also avoids loading a picture nobody would see.
    if (item.tint.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) return;
    setClip(item.clip);
    SDL_Texture* texture = item.picture ? pictures_.get(*item.picture, {item.rect.width, item.rect.height}) : nullptr;
    if (!texture) {
        // No picture: a plain box in the tint colour, turned like a picture would be.
        const SDL_Color c{byte(item.tint.r), byte(item.tint.g), byte(item.tint.b), byte(item.tint.a)};
        const Vec2 centre = item.rect.center();
        const float a = item.rotation * std::numbers::pi_v<float> / 180, cs = std::cos(a), sn = std::sin(a);
        // Turns the offset in the list's y-up space and flips y last, so a positive angle goes
        // counter-clockwise on screen, as it does for pictures.
        auto corner = [&](float dx, float dy) {
            const Vec2 p{centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
            return SDL_Vertex{{p.x, height_ - p.y}, c, {0, 0}};
        };
        const float hw = item.rect.width / 2, hh = item.rect.height / 2;
        const SDL_Vertex v[4] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
        return;
    }
    Rect rect = item.rect;
    if (item.preserveAspect) {
        int w = 0, h = 0;
        // The texture may be a reduced copy, but its sides keep the file's proportions to within
        // rounding, so it can stand for the file here.
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        rect = fitted(rect, static_cast<float>(w), static_cast<float>(h));
    }
    // The texture is shared by every image of this picture and keeps its last tint, so both values
    // are set before each copy, even for plain white.
    SDL_SetTextureColorMod(texture, byte(item.tint.r), byte(item.tint.g), byte(item.tint.b));
    SDL_SetTextureAlphaMod(texture, byte(item.tint.a));
    const SDL_FRect dst = toSdl(rect);
    // SDL turns clockwise on a y-down target; the DrawList turns counter-clockwise on y-up.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
}

void SdlPainter::draw(const DrawText& item) {
    const auto* label = texts_.get(item, static_cast<int>(std::floor(item.rect.width)));
    if (!label) return;
    setClip(item.clip);
    const float w = static_cast<float>(label->width), h = static_cast<float>(label->height);
    float x = item.rect.x;
    // A left-aligned label keeps the rect's x. In a rect 200 wide, an 80 wide label moves by 60
    // when centred and by 120 when right-aligned; one wider than the rect sticks out evenly on
    // both sides when centred.
    if (item.align == TextAlign::Center) x += (item.rect.width - w) / 2;
    if (item.align == TextAlign::Right) x += item.rect.width - w;
    const float y = item.rect.y + (item.rect.height - h) / 2;
    const SDL_FRect dst = toSdl({x, y, w, h});
    SDL_RenderCopyF(renderer_, label->texture, nullptr, &dst);
}

void SdlPainter::draw(const DrawLine& item) {
    // Strokes are drawn unclipped, so a clip left by the item before must be lifted.
    setClip(std::nullopt);
    // Clearing keeps the capacity, so a long stroke does not allocate again each frame; build only
    // appends.
    vertices_.clear();
    StrokeMesh::build(item, height_, vertices_);
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

}  // namespace platform
