// On the stroke template, so on every stroke: when its stroke starts it takes the name the drawer
// has counted for it ("Line" and the drawer's lineCount) and the drawer's current colour.
#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"

namespace pipit {

class LineController : public platform::Component {
public:
    static constexpr const char* kClassName = "LineController";
    static void bind(platform::ClassBinder<LineController>& b);

    void start() override;

    platform::Color newColor() const { return newColor_; }

private:
    platform::Color newColor_;
};

}  // namespace pipit
