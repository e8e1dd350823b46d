// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/DrawManager.h"

#include "drawing/LineDrawer.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace pipit {

void DrawManager::bind(platform::ClassBinder<DrawManager>& b) {
    b.field("linePrefab", &DrawManager::linePrefab_)
        .state("theTrail", &DrawManager::theTrail_)
        .state("planeObj", &DrawManager::planeObj_)
        .state("startPos", &DrawManager::startPos_)
        .state("lineCount", &DrawManager::lineCount_)
        .state("lineToKill", &DrawManager::lineToKill_)
        .state("lineKill", &DrawManager::lineKill_)
        .op("Undo", &DrawManager::Undo);
}

void DrawManager::start() {
    lineCount_ = 0;
    const platform::Camera* camera = platform::Camera::findMain(engine());
    if (!camera)
        engine().log().error("DrawManager on '" + object().path() + "': the scene has no main camera, so nothing can be drawn");
    // Without a camera the normal is zero, and no ray ever meets the plane.
    planeObj_ = platform::Plane::through(camera ? camera->forward() * -1 : platform::Vec3{}, object().worldPosition());
}

bool DrawManager::pointerOnPlane(platform::Vec3& out) const {
    const platform::Camera* camera = platform::Camera::findMain(engine());
    if (!camera) return false;
    const platform::Ray ray = camera->screenPointToRay(engine().input().pointerPosition());
    float enter = 0;
    // On a miss `out` is left untouched, so callers use it only after a true result.
    if (!planeObj_.raycast(ray, enter)) return false;
    out = ray.at(enter);
    return true;
}

void DrawManager::update() {
    const platform::Input& input = engine().input();
    const platform::Touch* first = input.touch(0);
    const bool pressed = (first && first->phase == platform::TouchPhase::Began) || input.pointerPressed();
    const bool held = (first && first->phase == platform::TouchPhase::Moved) || input.pointerHeld();
    if (pressed) {
        // A press on a button (the undo button itself) or a panel is no drawing: it makes no trail,
        // so an undo pressed through a button takes back the child's newest trail, not its own.
        if (LineDrawer::overInterface(engine(), input.pointerPosition())) {
            theTrail_ = nullptr;
            return;
        }
        ++lineCount_;
        platform::SceneObject* trail = engine().instantiate(linePrefab_, nullptr, object().worldPosition());
        if (trail) trail->setName(LineDrawer::strokeName(lineCount_));
        theTrail_ = trail;
        platform::Vec3 hit;
        if (pointerOnPlane(hit)) startPos_ = hit;
    } else if (held) {
        platform::Vec3 hit;
        if (auto* trail = theTrail_.get(); trail && pointerOnPlane(hit)) trail->setWorldPosition(hit);
    }
}

void DrawManager::Undo() {
    if (lineCount_ <= 0) return;
    lineToKill_ = LineDrawer::strokeName(lineCount_);
    platform::SceneObject* newest = engine().find(lineToKill_);
    lineKill_ = newest;
    if (newest) engine().destroy(*newest);
    // With three strokes, Undo removes number 3 and leaves the count at 2, so the next press uses
    // 3 again. The count drops even when no object has that name.
    --lineCount_;
}

}  // namespace pipit
