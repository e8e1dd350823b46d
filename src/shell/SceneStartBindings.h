// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a list of bindings, as a button press would, once when its scene starts: how a scene asks
// for something at its start that no component does by itself (the main menu's introduction).
#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/ButtonBinding.h"

namespace pipit {

class SceneStartBindings : public platform::Component {
public:
    static constexpr const char* kClassName = "SceneStartBindings";
    static void bind(platform::ClassBinder<SceneStartBindings>& b);

    void validate(platform::FieldReader& reader) override;
    void start() override;

private:
    std::vector<platform::ButtonBinding> bindings_;
};

}  // namespace pipit
