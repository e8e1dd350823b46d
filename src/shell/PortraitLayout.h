// SPDX-License-Identifier: GPL-3.0-or-later
// A second layout for a screen held upright. While the screen is taller than wide, its canvases
// scale from the portrait reference, its cameras see the portrait height (so lines drawn in the
// world keep their width against the interface) and each listed object takes its portrait anchors
// and offsets; turned back, everything returns to what the scene authored. A layout made for a wide
// screen would otherwise shrink to a strip across the middle of a tall one.
#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace pipit {

class PortraitLayout final : public platform::Component {
public:
    static constexpr const char* kClassName = "PortraitLayout";
    static void bind(platform::ClassBinder<PortraitLayout>& b);

    void validate(platform::FieldReader& reader) override;
    void update() override;
    bool idle() const override;

    bool portrait() const { return portrait_; }

private:
    struct Placement {
        platform::Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    bool upright() const;
    void apply(bool portrait);

    std::vector<platform::ObjectRef> canvases_;
    platform::Vec2 portraitResolution_{1080, 1920};
    std::vector<platform::ObjectRef> cameras_;
    float portraitOrthographicSize_ = 0;  // 0: the cameras keep theirs
    std::vector<platform::ObjectRef> objects_;
    std::vector<platform::Vec2> anchorMin_, anchorMax_, offsetMin_, offsetMax_;

    bool applied_ = false;
    bool portrait_ = false;
    std::vector<Placement> authored_;    // the objects' landscape placements, taken before the first turn
    std::vector<platform::Vec2> authoredReference_;  // the canvases' own references
    std::vector<float> authoredSize_;      // the cameras' own orthographic sizes
};

}  // namespace pipit
