// SPDX-License-Identifier: GPL-3.0-or-later
// Where in the window to press a button bound to an operation, as a finger would: the centre of
// the topmost active, interactable button bound to it whose centre is on screen and not covered
// (so a cover or a shield blocks a key as it blocks a tap). In window points, origin top-left.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <string>

namespace platform {

class Engine;

class ButtonPoint {
public:
    static std::optional<SDL_Point> of(const Engine& engine, SDL_Window* window, const std::string& operation);
    // Presses and releases the left mouse button there, through the window's event queue.
    static void tap(SDL_Window* window, SDL_Point at);
    // One left-button event (down or up) there, through the event queue.
    static void push(Uint32 type, SDL_Point at, Uint32 windowId);
};

}  // namespace platform
