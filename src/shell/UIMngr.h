// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of a vocabulary topic screen: speaks the topic's introduction while a shield keeps the
// buttons out of reach, lifts the shield after an authored time, and takes the child home to the
// menu the topic belongs to.
#pragma once

#include <memory>
#include <string>

#include "audio/Sound.h"
#include "platform/core/ClassRegistry.h"
#include "shell/MenuTree.h"

namespace pipit {

class UIMngr : public platform::Component {
public:
    static constexpr const char* kClassName = "UIMngr";
    // The home table is the menu tree's (MenuTree::topicFrameHomes).
    static void bind(platform::ClassBinder<UIMngr>& b, const std::shared_ptr<const MenuTree>& menus);

    explicit UIMngr(std::shared_ptr<const MenuTree> menus) : menus_(std::move(menus)) {}

    void awake() override;
    void start() override;

    void GoHome();
    void CompleteInitiation();

private:
    std::shared_ptr<const MenuTree> menus_;
    Sound categoryIntro_;
    platform::ObjectRef screenShield_;
    std::string sceneName_;
    float completeInitiationTime_ = 0;
};

}  // namespace pipit
