// SPDX-License-Identifier: GPL-3.0-or-later
// A pressable element: a press and release on it while it is the topmost hit runs its bindings
// in order. It takes hits through the Image on its object.
#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/ButtonBinding.h"

namespace platform {

class Button final : public Component {
public:
    static constexpr const char* kClassName = "Button";
    static void bind(ClassBinder<Button>& b);

    void validate(FieldReader& reader) override;

    // Runs every binding in order, as a click does.
    void click();

    const std::vector<ButtonBinding>& bindings() const { return bindings_; }
    // Gives every binding to `operation` the text argument `text` (a choice whose label changes).
    void setArgument(const std::string& operation, const std::string& text);
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }

private:
    std::vector<ButtonBinding> bindings_;
    bool interactable_ = true;
};

}  // namespace platform
