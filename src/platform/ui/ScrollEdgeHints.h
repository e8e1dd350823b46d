// SPDX-License-Identifier: GPL-3.0-or-later
// The signs that a scroll view holds more than it shows: `before` shows while content lies beyond
// the viewport's start (above it, or to its left for a row that scrolls sideways), `after` while
// content lies beyond its end (below, or to the right), so a page cut at its bottom says it goes
// on, and the sign goes once the end is reached.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace platform {

class ScrollView;

class ScrollEdgeHints final : public Component {
public:
    static constexpr const char* kClassName = "ScrollEdgeHints";
    static void bind(ClassBinder<ScrollEdgeHints>& b);

    void validate(FieldReader& reader) override;
    void update() override;
    // Each sign already shows or hides as the content's place asks.
    bool idle() const override;

private:
    struct Beyond {
        bool before = false;
        bool after = false;
    };
    Beyond beyond() const;

    CompRef<ScrollView> scrollView_;
    ObjectRef before_;
    ObjectRef after_;
};

}  // namespace platform
