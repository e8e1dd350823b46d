// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend/sdl/ButtonPoint.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace platform {


std::optional<SDL_Point> ButtonPoint::of(const Engine& engine, SDL_Window* window, const std::string& operation) {
    const Screen& screen = engine.screen();
    const Rect bounds{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const auto buttons = engine.activeComponents<Button>();
    // Goes through the list from its end and takes the first button that passes; one that fails a
    // test is skipped, so a free button further down can still be found.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        Button* button = *it;
        if (!button->interactable()) continue;
        const bool bound = std::any_of(button->bindings().begin(), button->bindings().end(),
                                       [&](const ButtonBinding& b) { return b.operation == operation; });
        if (!bound) continue;
        const Vec2 centre = RectTransform::frameOf(button->object()).rect.center();
        if (!bounds.contains(centre)) continue;
        const auto hits = UiTree::hitTest(engine, centre);
        // The button counts only if the front hit belongs to it; an empty hit list also rules it
        // out.
        if (hits.empty() || UiTree::buttonOf(hits.front()) != button) continue;
        // Window points: origin top-left, and the window may have fewer points than pixels.
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        // With a 1600x1200 screen in a window of 800x600 points both scales are 0.5, and a centre
        // at (400, 900) becomes (200, 150), y being flipped first.
        const float sx = static_cast<float>(pointsW) / bounds.width, sy = static_cast<float>(pointsH) / bounds.height;
        return SDL_Point{static_cast<int>(centre.x * sx), static_cast<int>((bounds.height - centre.y) * sy)};
    }
    return std::nullopt;
}

void ButtonPoint::push(Uint32 type, SDL_Point at, Uint32 windowId) {
    // Zeroed so that fields not set below hold no stray values; SDL_PushEvent copies the event, so
    // a local is enough.
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    e.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void ButtonPoint::tap(SDL_Window* window, SDL_Point at) {
    const Uint32 id = SDL_GetWindowID(window);
    // Down must be queued before up, as events are taken in order.
    push(SDL_MOUSEBUTTONDOWN, at, id);
    push(SDL_MOUSEBUTTONUP, at, id);
}

}  // namespace platform
