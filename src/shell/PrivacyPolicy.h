// SPDX-License-Identifier: GPL-3.0-or-later
// The app's own privacy policy, shown in the app as a scrollable page (made by the content build
// from content/catalog/privacy.md), reached from the welcome panel through the grown-up check.
// Nothing is opened outside the app.
#pragma once

#include <optional>
#include <utility>

#include "platform/core/ClassRegistry.h"

namespace pipit {

class PrivacyPolicy : public platform::Component {
public:
    static constexpr const char* kClassName = "PrivacyPolicy";
    static void bind(platform::ClassBinder<PrivacyPolicy>& b);

    // The live page of the scene, or null.
    static PrivacyPolicy* in(platform::Engine& engine);

    // Shows the page from its top.
    void Show();
    void Close();

private:
    platform::ObjectRef page_;
    platform::ObjectRef content_;  // what scrolls; its authored offsets show the top of the policy
    std::optional<std::pair<platform::Vec2, platform::Vec2>> top_;
};

}  // namespace pipit
