// SPDX-License-Identifier: GPL-3.0-or-later
// A scrolling row of equal keys that never shows a key cut in two. On its scroll view's viewport,
// the hints being the viewport's siblings (a viewport clips what it holds):
// it sizes the viewport to as many whole keys as its parent's width holds (leaving room at each
// end for the hints), centres it, and once the row comes to rest eases it onto a key boundary.
// A hint at either end shows while more keys lie beyond it, and pressing one turns a page.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace platform {

class ScrollView;

class KeyStrip final : public Component {
public:
    static constexpr const char* kClassName = "KeyStrip";
    static void bind(ClassBinder<KeyStrip>& b);

    void validate(FieldReader& reader) override;
    void update() override;
    bool idle() const override;

    void PageBack();
    void PageForward();

    // How many whole keys fit a row `width` canvas units wide.
    int32_t keysFitting(float width) const;

private:
    struct Layout {
        int32_t shown = 0;       // whole keys in the viewport
        float width = 0;         // the viewport's width, canvas units
        float offset = 0;        // the row's offset in the viewport (0 or less), canvas units
        float restingOffset = 0; // the key boundary it comes to rest on
    };
    Layout measure() const;
    void page(int32_t direction);
    void placeHint(SceneObject* hint, float centreX, bool shown) const;
    static void setWidth(SceneObject* object, float width);

    CompRef<ScrollView> scrollView_;
    int32_t keyCount_ = 0;
    float pitch_ = 156;     // from one key's left edge to the next one's
    float gap_ = 16;        // between two keys
    float padding_ = 28;    // before the first key and after the last
    float edge_ = 24;       // kept clear at each side of the parent
    float hintRoom_ = 90;   // at each end for a hint, when the keys do not all fit
    // A picture behind the viewport, wider by its margin at each end: no key is ever seen on it
    // outside the viewport, which clips at half a gap from the keys it shows.
    ObjectRef band_;
    float bandMargin_ = 0;
    ObjectRef back_;
    ObjectRef more_;
};

}  // namespace platform
