/*
 * Paints one frame into a surface in memory and writes it as a PNG. Surface, renderer and painter
 * are built in that order, each using the one before, and are released in reverse. Every failure
 * passes through one helper that logs the reason and yields false.
 */
#include "backend/sdl/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <memory>

#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPainter.h"
#include "platform/core/Engine.h"

namespace platform {

bool renderScreenshot(Engine& engine, const std::filesystem::path& png) {
    const Screen& screen = engine.screen();
    auto fail = [&](const std::string& why) {
        engine.log().error("screenshot " + png.string() + ": " + why);
        return false;
    };
    if (screen.width <= 0 || screen.height <= 0) return fail("the screen has no size");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) return fail(SDL_GetError());
    // Declared after the surface it draws into, so it is destroyed first.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                           SDL_DestroyRenderer);
    if (!renderer) return fail(SDL_GetError());
    {
        // The painter's textures belong to the renderer, so they go first.
        DecodePool pool;
        SdlPainter painter(renderer.get(), engine.assets(), engine.log(), pool, surface->format->format);
        painter.prepareScene(engine);  // the pictures at the sizes the window would load them
        // The last argument asks for the whole screen, not only what changed.
        painter.paint(DrawList::build(engine), screen.width, screen.height, true);
        // Carries out any drawing still queued, so the pixels are in the surface before it is
        // saved.
        SDL_RenderPresent(renderer.get());
    }
    if (IMG_SavePNG(surface.get(), png.c_str()) != 0) return fail(IMG_GetError());
    return true;
}

}  // namespace platform
