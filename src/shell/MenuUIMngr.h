// The controller of the menu scenes (the main menu and the seven submenus): loads submenus and
// activities when their picture buttons are pressed, plays the click and the spoken category
// names, shows the one-time welcome panel for parents, animates the swiping-finger hint, holds the
// theme song while an activity runs and plays it again when a menu opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"
#include "shell/SceneNames.h"

namespace pipit {

class MenuUIMngr : public platform::Component {
public:
    static constexpr const char* kClassName = "MenuUIMngr";
    static void bind(platform::ClassBinder<MenuUIMngr>& b);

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
    void StartSwipingFinger();
    void Swipe();
    void checkForReview();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // The buttons of the scene vocabulary: one operation per scene, named after it.
    template <size_t I>
    void openSubMenu() {
        engine().loadScene(scenes::kSubMenus[I]);
    }
    template <size_t I>
    void openActivity() {
        InitiateSceneLoad();
        engine().loadScene(scenes::kActivities[I]);
    }
    template <size_t... I>
    static void bindSubMenus(platform::ClassBinder<MenuUIMngr>& b, std::index_sequence<I...>) {
        (b.op(scenes::kSubMenus[I], &MenuUIMngr::openSubMenu<I>), ...);
    }
    template <size_t... I>
    static void bindActivities(platform::ClassBinder<MenuUIMngr>& b, std::index_sequence<I...>) {
        (b.op(scenes::kActivities[I], &MenuUIMngr::openActivity<I>), ...);
    }

    void runFirstRunSetUp();
    bool sceneHasHint() const;

    platform::ObjectRef welcomeParentsPanel_;
    platform::ObjectRef swipingFinger_;
    std::string sceneName_;
    platform::ObjectRef ratePanel_;
    static inline Registration<MenuUIMngr> instance_;
};

}  // namespace pipit
