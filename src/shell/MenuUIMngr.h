// SPDX-License-Identifier: GPL-3.0-or-later
// The controller of the menu scenes (the main menu and the seven submenus): loads submenus and
// activities when their picture buttons are pressed, plays the click and the spoken category
// names, shows the one-time welcome panel for parents, animates the swiping-finger hint, holds the
// theme song while an activity runs and plays it again when a menu opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"
#include "shell/MenuTree.h"

namespace pipit {

class MenuUIMngr : public platform::Component {
public:
    static constexpr const char* kClassName = "MenuUIMngr";
    // Registers, besides the fixed operations, one per submenu (loads it) and one per activity
    // whose button binds its own operation (holds the theme, then loads it), named after the scene.
    static void bind(platform::ClassBinder<MenuUIMngr>& b, const std::shared_ptr<const MenuTree>& menus);

    explicit MenuUIMngr(std::shared_ptr<const MenuTree> menus) : menus_(std::move(menus)) {}

    // Stored under "UserTier" at first run.
    static constexpr int32_t userTier = 2;
    static constexpr const char* kButtonClip = "LetterSelectAnimation 2";
    static constexpr const char* kHintClip = "SwipingFinger";
    // The hint a menu schedules when it starts, and the one StartSwipingFinger schedules.
    static constexpr double kHintFirstDelay = 2.5;
    static constexpr double kStartedHintFirstDelay = 6.5;
    static constexpr double kHintPeriod = 10;
    static constexpr int kFirstReviewDelayDays = 2;

    static MenuUIMngr* Instance() { return instance_.get(); }

    void LoadScene(const std::string& sceneName);
    void InitiateSceneLoad();
    void GoHome();
    void ClickSFX();
    void ReadCategoryName(const std::string& category);
    void ButtonAnimation(platform::SceneObject* button);
    void WelcomeParentsStart();
    void WelcomeParentsPrivacyPolicy();
    // The grown-ups' button of the main menu: the grown-up check, then their corner.
    void OpenGrownUps();
    void StartSwipingFinger();
    void Swipe();
    void checkForReview();

    void awake() override;
    void start() override;
    void update() override;
    // It answers a press only, which comes with input.
    bool idle() const override { return true; }
    void onDestroy() override;

private:
    void runFirstRunSetUp();

    std::shared_ptr<const MenuTree> menus_;
    platform::ObjectRef welcomeParentsPanel_;
    platform::ObjectRef swipingFinger_;
    std::string sceneName_;
    platform::ObjectRef ratePanel_;
    static inline Registration<MenuUIMngr> instance_;
};

}  // namespace pipit
