// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PortraitLayout.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pipit {

using platform::Camera;
using platform::Canvas;
using platform::ClassBinder;
using platform::FieldReader;
using platform::RectTransform;
using platform::Vec2;

void PortraitLayout::bind(ClassBinder<PortraitLayout>& b) {
    b.field("canvases", &PortraitLayout::canvases_)
        .field("portraitResolution", &PortraitLayout::portraitResolution_)
        .field("cameras", &PortraitLayout::cameras_)
        .field("portraitOrthographicSize", &PortraitLayout::portraitOrthographicSize_)
        .field("objects", &PortraitLayout::objects_)
        .field("anchorMin", &PortraitLayout::anchorMin_)
        .field("anchorMax", &PortraitLayout::anchorMax_)
        .field("offsetMin", &PortraitLayout::offsetMin_)
        .field("offsetMax", &PortraitLayout::offsetMax_)
        .state("portrait", &PortraitLayout::portrait_);
}

// Checks the scene's data up front, because apply() indexes the lists side by side and quietly
// skips objects that lack the component it needs.
void PortraitLayout::validate(FieldReader& reader) {
    const size_t n = objects_.size();
    // Entry i of each list belongs to objects[i]. With 3 objects and 2 anchorMin entries, apply()
    // would read past the end of the shorter list.
    if (anchorMin_.size() != n || anchorMax_.size() != n || offsetMin_.size() != n || offsetMax_.size() != n)
        reader.fail("anchorMin, anchorMax, offsetMin and offsetMax must each hold one entry per object (" +
                    std::to_string(n) + ")");
    for (size_t i = 0; i < n; ++i)
        if (!objects_[i] || !objects_[i]->get<RectTransform>())
            reader.fail("objects[" + std::to_string(i) + "] must be an object with a RectTransform");
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (!canvases_[i] || !canvases_[i]->get<Canvas>())
            reader.fail("canvases[" + std::to_string(i) + "] must be an object with a Canvas");
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (!cameras_[i] || !cameras_[i]->get<Camera>())
            reader.fail("cameras[" + std::to_string(i) + "] must be an object with a Camera");
    // 0 is allowed and means that the cameras are left alone in both directions.
    if (portraitOrthographicSize_ < 0) reader.fail("portraitOrthographicSize must be 0 (keep) or more");
    if (portraitResolution_.x <= 0 || portraitResolution_.y <= 0) reader.fail("portraitResolution must be above 0 on both axes");
}

// A square screen, say 1080 by 1080, counts as wide and keeps the authored layout.
bool PortraitLayout::upright() const { return engine().screen().height > engine().screen().width; }

// Not idle until the first apply(), even on a wide screen. After that it is idle until the screen
// turns: going from 1920x1080 to 1080x1920 makes upright() true while portrait_ is still false.
bool PortraitLayout::idle() const { return applied_ && portrait_ == upright(); }

void PortraitLayout::update() {
    if (!idle()) apply(upright());
}

void PortraitLayout::apply(bool portrait) {
    // The authored values are read once, before anything below writes to the objects. Read again
    // on a later turn, they could be the portrait values, and the way back would be lost.
    if (!applied_) {
        for (const auto& ref : objects_) {
            const auto* box = ref ? ref->get<RectTransform>() : nullptr;
            // A missing object still gets an empty entry, so authored_[i] keeps matching
            // objects_[i]; the canvases and cameras below do the same.
            authored_.push_back(box ? Placement{box->anchorMin(), box->anchorMax(), box->offsetMin(), box->offsetMax()}
                                    : Placement{});
        }
        for (const auto& ref : canvases_) {
            const auto* canvas = ref ? ref->get<Canvas>() : nullptr;
            authoredReference_.push_back(canvas ? canvas->referenceResolution() : Vec2{});
        }
        for (const auto& ref : cameras_) {
            const auto* camera = ref ? ref->get<Camera>() : nullptr;
            authoredSize_.push_back(camera ? camera->orthographicSize() : 0);
        }
    }
    // Set only after the authored values are saved, as it is what keeps them from being taken a
    // second time.
    applied_ = true;
    portrait_ = portrait;
    for (size_t i = 0; i < objects_.size(); ++i) {
        auto* box = objects_[i] ? objects_[i]->get<RectTransform>() : nullptr;
        // An object that is gone is passed over without shifting the others, since all the lists
        // share the index i.
        if (!box) continue;
        // Turned upright, the object takes entry i of the four portrait lists; turned back, the
        // placement saved on the first call.
        const Placement p = portrait ? Placement{anchorMin_[i], anchorMax_[i], offsetMin_[i], offsetMax_[i]} : authored_[i];
        box->setAnchorMin(p.anchorMin);
        box->setAnchorMax(p.anchorMax);
        box->setOffsets(p.offsetMin, p.offsetMax);
    }
    // With the default portraitResolution, an upright canvas scales from 1080 by 1920, and a wide
    // one from its own saved reference.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (auto* canvas = canvases_[i] ? canvases_[i]->get<Canvas>() : nullptr)
            canvas->setReferenceResolution(portrait ? portraitResolution_ : authoredReference_[i]);
    // The size test covers the way back too: with 0 the cameras were never changed, so there is
    // nothing to restore.
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (auto* camera = cameras_[i] ? cameras_[i]->get<Camera>() : nullptr; camera && portraitOrthographicSize_ > 0)
            camera->setOrthographicSize(portrait ? portraitOrthographicSize_ : authoredSize_[i]);
}

}  // namespace pipit
