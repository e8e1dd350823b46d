// SPDX-License-Identifier: GPL-3.0-or-later
// On the stroke template, so on every stroke: as soon as its stroke is made it takes the name the
// drawer has counted for it ("Line" and the drawer's lineCount) and the drawer's current colour, so
// no stroke is ever shown or looked for under the template's own name and colour.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace pipit {

class LineController : public platform::Component {
public:
    static constexpr const char* kClassName = "LineController";
    static void bind(platform::ClassBinder<LineController>& b);

    void awake() override;

    platform::Color newColor() const { return newColor_; }

private:
    platform::Color newColor_;
};

}  // namespace pipit
