// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {
// Holds the scene tree with its local transforms and tells the engine of each change after the
// fields are set, so that the engine sees the new state. World placement and activity in the tree
// are not stored here but worked out on each call by walking the parent pointers. The transform
// setters and setActive also emit a trace event when tracing is on, while placeLocal stays silent.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

nlohmann::json vecJson(Vec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

SceneObject::SceneObject(Engine& engine, uint64_t id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag changes, so that the engine is told only when the object really goes
    // from inactive to active. Switching it on under an inactive parent changes the flag but
    // activates nothing yet.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    engine_.layoutChanged();
    if (engine_.trace().enabled()) engine_.trace().emit("active", {{"obj", name_}, {"value", active}});
    if (!wasActive && activeInHierarchy()) engine_.objectActivated(*this);
}

uint64_t SceneObject::hierarchyRank() const {
    // The stored rank may be out of date after a change to the tree, so the engine brings it up to
    // date before it is read.
    engine_.refreshRanks();
    return rank_;
}

bool SceneObject::surviveLoads() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->surviveLoads_) return true;
    return false;
}

void SceneObject::markSurviveLoads() {
    // Only whole trees move across loads: the root is the one that survives.
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    // The flag is set on the root alone; the other objects find it by walking up in surviveLoads,
    // so a child moved to another tree leaves it behind.
    root->surviveLoads_ = true;
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent_ == parent) return;
    // The old parent's list must be cleaned while parent_ still points to it. The object then
    // joins the new parent as its last child with its local transform unchanged, so its world
    // position may shift.
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    engine_.hierarchyChanged();
}

void SceneObject::placementChanged() { engine_.placementChanged(*this); }

void SceneObject::setPosition(Vec3 v) {
    position_ = v;
    placementChanged();
    if (engine_.trace().enabled()) engine_.trace().emit("transform", {{"obj", name_}, {"position", vecJson(v)}});
}

void SceneObject::setRotation(Vec3 v) {
    rotation_ = v;
    placementChanged();
    if (engine_.trace().enabled()) engine_.trace().emit("transform", {{"obj", name_}, {"rotation", vecJson(v)}});
}

void SceneObject::setScale(Vec3 v) {
    scale_ = v;
    placementChanged();
    if (engine_.trace().enabled()) engine_.trace().emit("transform", {{"obj", name_}, {"scale", vecJson(v)}});
}

void SceneObject::placeLocal(Vec3 position, Vec3 rotation, Vec3 scale) {
    position_ = position;
    rotation_ = rotation;
    scale_ = scale;
    placementChanged();
}

namespace {
// What the ancestors of an object do to its local position: their summed rotation about z and
// their multiplied scale, with the parent's world position as the origin.
struct ParentFrame {
    Vec3 origin;
    float angle = 0, sx = 1, sy = 1;
};

ParentFrame frameAbove(const SceneObject& parent) {
    // The origin comes from worldPosition, which calls back here for the next parent up, until the
    // root ends the recursion. The loop starts at the parent itself because its own rotation and
    // scale act on the child.
    ParentFrame f{parent.worldPosition()};
    for (const SceneObject* o = &parent; o; o = o->parent()) {
        f.angle += o->rotation().z;
        f.sx *= o->scale().x;
        f.sy *= o->scale().y;
    }
    return f;
}
}  // namespace

Vec3 SceneObject::worldPosition() const {
    if (!parent_) return position_;
    const ParentFrame f = frameAbove(*parent_);
    const float c = std::cos(f.angle * kDegToRad), s = std::sin(f.angle * kDegToRad);
    // Scale comes before rotation. Under a root at (10, 0, 0) turned by 90 degrees with x scale 2,
    // a local (1, 0, 0) becomes (2, 0), then (0, 2), and lands at (10, 2, 0). The z value is only
    // added up, neither scaled nor turned.
    const float x = position_.x * f.sx, y = position_.y * f.sy;
    return {f.origin.x + c * x - s * y, f.origin.y + s * x + c * y, f.origin.z + position_.z};
}

void SceneObject::setWorldPosition(Vec3 v) {
    if (!parent_) {
        setPosition(v);
        return;
    }
    const ParentFrame f = frameAbove(*parent_);
    // Undoes worldPosition in reverse order: subtract the origin, turn by the negative angle,
    // divide by the scale. For the frame in the example there, (10, 2, 0) gives back (1, 0, 0).
    const float c = std::cos(-f.angle * kDegToRad), s = std::sin(-f.angle * kDegToRad);
    const float dx = v.x - f.origin.x, dy = v.y - f.origin.y;
    // A scale of 0 has no inverse; dividing by 1 instead keeps the local value finite.
    const float lx = (c * dx - s * dy) / (f.sx == 0 ? 1 : f.sx), ly = (s * dx + c * dy) / (f.sy == 0 ? 1 : f.sy);
    setPosition({lx, ly, v.z - f.origin.z});
}

Component* SceneObject::componentOf(const ClassInfo& info) const {
    // Matches by the address of the ClassInfo, so an equal copy would not be found; the first one
    // attached wins.
    for (auto& c : components_)
        if (&c->classInfo() == &info) return c.get();
    return nullptr;
}

Component& SceneObject::attach(std::unique_ptr<Component> component, const ClassInfo& info) {
    // The owner and class are set before the engine hears of the component, so that it can already
    // use both.
    component->object_ = this;
    component->info_ = &info;
    components_.push_back(std::move(component));
    engine_.componentAttached(*components_.back());
    return *components_.back();
}

Component& SceneObject::addComponent(const ClassInfo& info) {
    Component& c = attach(info.create(), info);
    if (activeInHierarchy()) engine_.objectActivated(*this);
    return c;
}

}  // namespace platform
