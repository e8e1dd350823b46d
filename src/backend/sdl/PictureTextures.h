// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the running scene as textures of one renderer, each loaded once (SDL2_image) and
// shared by every image that shows it. A scene's pictures are loaded when it loads and the ones it
// no longer names are freed, so nothing is read from disk while a scene runs. A picture the scene
// shows smaller than its file is kept at the size it is shown, to the pixel, so that the software
// renderer copies it as it is; one it does not show yet (a deck's later cards) as large as a
// picture of its own size shows (else no larger than the largest it shows). That saves most of the
// memory and upload time of a screen of large pictures.
//
// A picture drawn larger than its texture (a bounce, a card picked) is decoded again, larger, in
// the background, and drawn from the texture it has until the larger one is in: a frame never
// waits for a decode once the picture has shown.
//
// Decoding runs on the decode pool: what the scene's first frame shows is decoded at once (the
// main thread helping), the rest meanwhile, and taken up by later frames (or at once by the frame
// that first draws it). Each decoded picture becomes a texture and leaves memory as soon as the
// main thread takes it up; once a scene's pictures are all in, freed memory goes back to the system.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/sdl/DecodePool.h"
#include "platform/core/Math.h"

namespace platform {

class DecodePool;
class Log;
struct Picture;

class PictureTextures {
public:
    // A picture drawn larger than its texture is decoded again this much larger than it is drawn,
    // so that the rest of the bounce that grew it needs no other decode.
    static constexpr float kGrowth = 1.25f;

    // A texture replaced by a larger decode of its picture. `was` is destroyed: an address to
    // forget (copies made from it), never to use.
    struct Replaced {
        const Picture* picture;
        SDL_Texture* was;
    };

    PictureTextures(SDL_Renderer* renderer, Log& log, DecodePool& pool) : renderer_(renderer), log_(log), pool_(pool) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // Keeps exactly these pictures: frees the others first, loads the missing ones, and loads
    // again any kept at a size now too small, or far larger than now needed. `shown` gives, by picture id, the largest size drawn in pixels,
    // and those in `now` (what shows first) are ready when it returns; the others are decoded
    // meanwhile, a picture not in `shown` (not drawn yet) fitted into the largest size a picture of
    // its own pixel size is drawn, or else the largest size drawn.
    void keepOnly(const std::vector<const Picture*>& pictures, const std::map<std::string, Vec2>& shown,
                  const std::set<std::string>& now);
    // Takes up the pictures decoded since the last call; call once a frame.
    void collect();
    // Pictures still being decoded.
    size_t pending() const { return pending_.size(); }
    // Rises whenever a texture is destroyed, other than one replaced by a larger decode of its
    // picture (takeReplaced() names those), so what was made from one can tell.
    uint64_t generation() const { return generation_; }
    // The textures collect() replaced since the last call.
    std::vector<Replaced> takeReplaced() { return std::exchange(replaced_, {}); }
    // The picture's texture to draw `drawn` pixels large. It is loaded whole now if no scene named
    // it (a picture set at run time from outside the scene's fields); one kept smaller than it is
    // now drawn is returned as it is and decoded again larger meanwhile. Null if its file cannot
    // be read, which is logged once.
    SDL_Texture* get(const Picture& picture, Vec2 drawn);

    // Destroys every texture and forgets it (after a device reset they hold nothing), so that the
    // next keepOnly() decodes them again. Pictures still decoding stay.
    void forgetTextures();

    size_t size() const { return textures_.size(); }
    // The loaded texture's size in pixels, (0, 0) when it is not loaded.
    Vec2 loadedSize(const Picture& picture) const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null for a file that failed
        int width = 0, height = 0;
        int fileWidth = 0, fileHeight = 0;
        bool settled = false;  // decoding it again larger failed: drawn as it is from then on
        bool whole() const { return width == fileWidth && height == fileHeight; }
    };
    struct Decoded {
        SDL_Surface* surface = nullptr;  // null: the file could not be decoded
        SDL_Point fileSize{};
        std::string error;  // why there is no surface
    };
    struct Pending {
        const Picture* picture;
        std::optional<Vec2> fit;  // shrunk to show this large; none: whole
        bool drawn = false;       // `fit` is the size it is drawn at, in that shape (stretched too)
        std::shared_ptr<Decoded> decoded;
        std::shared_ptr<DecodePool::Task> task;  // null until it is handed to the pool
    };
    // Makes the entry from a decoded picture and frees it.
    Entry entry(const Picture& picture, SDL_Surface* surface, SDL_Point fileSize, const std::string& error);
    // Queues the decoding of a picture, shrunk to fit `shown` (null: whole), in that very shape when
    // `drawn` and in its own when it is a guess: handed to the pool at
    // once if urgent, else by collect(), a few at a time.
    void submit(const Picture& picture, const Vec2* shown, bool drawn, bool urgent);
    void start(Pending& pending, bool urgent);
    // Waits for a pending picture and makes its texture (in place of a smaller one it had).
    void finish(std::map<std::string, Pending>::iterator it);
    void drop(std::map<std::string, Pending>::iterator it);

    SDL_Renderer* renderer_;
    Log& log_;
    DecodePool& pool_;
    std::map<std::string, Entry> textures_;  // by picture id
    std::map<std::string, Pending> pending_;  // by picture id: not yet in textures_, or on its way larger
    std::vector<Replaced> replaced_;
    uint64_t generation_ = 0;
};

}  // namespace platform
