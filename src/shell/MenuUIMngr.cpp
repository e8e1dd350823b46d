// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MenuUIMngr.h"

#include "audio/UniversalAudioManager.h"
#include "audio/UniversalMusicManager.h"
#include "common/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "rating/ParentalGate.h"
#include "rating/ReviewSchedule.h"
#include "shell/PrivacyPolicy.h"
#include "common/SceneNames.h"

namespace pipit {

namespace {

// A null component becomes JSON null, so "Instance" can be read even while no controller is
// registered.
nlohmann::json nameOf(const platform::Component* c) {
    return c ? nlohmann::json(c->object().name()) : nlohmann::json();
}

}  // namespace

void MenuUIMngr::bind(platform::ClassBinder<MenuUIMngr>& b, const std::shared_ptr<const MenuTree>& menus) {
    b.property("Instance", platform::FieldKind::Object, [](const MenuUIMngr&) { return nameOf(Instance()); })
        .field("welcomeParentsPanel", &MenuUIMngr::welcomeParentsPanel_)
        .field("swipingFinger", &MenuUIMngr::swipingFinger_)
        .state("sceneName", &MenuUIMngr::sceneName_)
        .property("userTier", platform::FieldKind::Int, [](const MenuUIMngr&) { return nlohmann::json(userTier); })
        .field("ratePanel", &MenuUIMngr::ratePanel_)
        .op("LoadScene", &MenuUIMngr::LoadScene)
        .op("InitiateSceneLoad", &MenuUIMngr::InitiateSceneLoad)
        .op("GoHome", &MenuUIMngr::GoHome)
        .op("ClickSFX", &MenuUIMngr::ClickSFX)
        .op("ReadCategoryName", &MenuUIMngr::ReadCategoryName)
        .op("ButtonAnimation", &MenuUIMngr::ButtonAnimation)
        .op("WelcomeParentsStart", &MenuUIMngr::WelcomeParentsStart)
        .op("WelcomeParentsPrivacyPolicy", &MenuUIMngr::WelcomeParentsPrivacyPolicy)
        .op("OpenGrownUps", &MenuUIMngr::OpenGrownUps)
        .op("StartSwipingFinger", &MenuUIMngr::StartSwipingFinger)
        .op("Swipe", &MenuUIMngr::Swipe)
        .op("checkForReview", &MenuUIMngr::checkForReview);
    // ClickSFX passes "Click" from the code itself, so it is named here; the other sounds arrive
    // as the argument of ReadCategoryName.
    b.sounds<UniversalAudioManager>().name("Click").argumentOf("ReadCategoryName");
    b.sounds<UniversalMusicManager>().name(UniversalMusicManager::kThemeSong);

    // A submenu leaves the music alone; an activity holds the theme first.
    for (const auto& menu : menus->menus()) {
        // The main menu gets no operation of its own name: GoHome loads it, with the click.
        if (menu.scene == scenes::kMainMenu) continue;
        // The scene name is copied into the closure, because the operation runs long after this
        // loop has ended.
        b.op(menu.scene, [scene = menu.scene](MenuUIMngr& m) { m.engine().loadScene(scene); });
    }
    for (const auto& activity : menus->activities()) {
        // These buttons call LoadScene with the scene's name, which holds the theme itself, so an
        // operation of their own would have no caller.
        if (activity.loadSceneBinding) continue;
        b.op(activity.scene, [scene = activity.scene](MenuUIMngr& m) {
            m.InitiateSceneLoad();
            m.engine().loadScene(scene);
        });
    }
}

void MenuUIMngr::awake() {
    // A controller that does not get the registration stops here, so the first-run set-up is left
    // to the one that holds it.
    if (!instance_.claimOrDestroy(*this)) return;
    runFirstRunSetUp();
}

// The stored tier doubles as the mark that set-up is done. It is written last, so a run that ends
// before that line goes through the set-up again at the next start.
void MenuUIMngr::runFirstRunSetUp() {
    auto& store = engine().prefs();
    if (store.hasKey(prefs::kUserTier)) return;
    // Puts the first rating request 2 days off. Without the key check above, each menu opened
    // would push it back again.
    ReviewSchedule::postpone(engine(), kFirstReviewDelayDays);
    store.setInt(prefs::kUserTier, userTier);
}

void MenuUIMngr::start() {
    checkForReview();
    sceneName_ = engine().activeSceneName();
    auto& store = engine().prefs();
    // Only WelcomeParentsStart stores the 1, so the panel comes back at each menu start until a
    // grown-up has pressed on. Meanwhile the finger is hidden and no hint is scheduled, even in a
    // menu that has one.
    if (store.getInt(prefs::kWelcomeParents) != 1) {
        if (auto* panel = welcomeParentsPanel_.get()) panel->setActive(true);
        if (auto* finger = swipingFinger_.get()) finger->setActive(false);
    } else if (menus_->showsHint(sceneName_)) {
        // Swipes come 2.5, 12.5, 22.5 seconds after the start, and so on. Swipe itself checks
        // whether the finger is still showing.
        invokeRepeating("Swipe", kHintFirstDelay, kHintPeriod);
    }
    // The theme was held for an activity: a menu brings it back when music is on.
    auto* player = UniversalMusicManager::Instance();
    // isPaused is set by InitiateSceneLoad, so going from submenu to submenu does not start the
    // song over. With music off the flag stays set, and a later menu start with music on still
    // brings the theme back.
    if (player && store.getInt(prefs::kMusicPref) == prefs::kMusicOn && player->isPaused) {
        player->Play(UniversalMusicManager::kThemeSong);
        player->isPaused = false;
    }
}

void MenuUIMngr::update() {
    // In the main menu the child has found the strip once it touches the screen.
    if (!engine().input().pointerPressed() || engine().activeSceneName() != scenes::kMainMenu) return;
    // The repeating Swipe is not cancelled; it finds the finger inactive and does nothing.
    if (auto* finger = swipingFinger_.get()) finger->setActive(false);
}

void MenuUIMngr::onDestroy() { instance_.release(*this); }

void MenuUIMngr::LoadScene(const std::string& sceneName) {
    engine().loadScene(sceneName);
    // The name's ending decides: one that ends in "SubMenu" leaves the theme playing, any other
    // holds it.
    if (!scenes::isSubMenu(sceneName)) InitiateSceneLoad();
}

void MenuUIMngr::InitiateSceneLoad() {
    // An activity has music of its own or none: the theme is held until a menu starts again.
    if (auto* player = UniversalMusicManager::Instance()) {
        // The flag goes with the stop: start() plays the theme again only when it finds isPaused
        // set.
        player->Stop(UniversalMusicManager::kThemeSong);
        player->isPaused = true;
    }
}

void MenuUIMngr::GoHome() {
    ClickSFX();
    engine().loadScene(scenes::kMainMenu);
}

void MenuUIMngr::ClickSFX() { ReadCategoryName("Click"); }

void MenuUIMngr::ReadCategoryName(const std::string& category) {
    if (auto* bank = UniversalAudioManager::Instance()) bank->Play(category);
}

void MenuUIMngr::ButtonAnimation(platform::SceneObject* button) {
    // A button without an object or without an Animation is simply not animated; its other
    // operations do not depend on this one.
    if (!button) return;
    if (auto* animation = button->get<platform::Animation>()) animation->Play(kButtonClip);
}

void MenuUIMngr::WelcomeParentsStart() {
    engine().prefs().setInt(prefs::kWelcomeParents, 1);
    if (auto* panel = welcomeParentsPanel_.get()) panel->setActive(false);
}

void MenuUIMngr::WelcomeParentsPrivacyPolicy() {
    // Our own policy, in the app, for grown-ups: nothing is opened outside it.
    auto* gate = ParentalGate::in(engine());
    // Both are looked up before asking, so nobody passes the check only to find no page behind it.
    if (!gate || !PrivacyPolicy::in(engine())) {
        engine().log().error("scene '" + engine().activeSceneName() + "' has no grown-up check or privacy page");
        return;
    }
    // The page is looked up again when the check calls back rather than kept as a pointer from
    // before. The closure holds the engine and not this controller.
    gate->ask([&engine = engine()] {
        if (auto* page = PrivacyPolicy::in(engine)) page->Show();
    });
}

void MenuUIMngr::OpenGrownUps() {
    ClickSFX();
    auto* gate = ParentalGate::in(engine());
    if (!gate) {
        engine().log().error("scene '" + engine().activeSceneName() + "' has no grown-up check");
        return;
    }
    // The theme plays on in the corner, so a change of its volume is heard at once.
    gate->ask([&engine = engine()] { engine.loadScene(scenes::kGrownUps); });
}

void MenuUIMngr::StartSwipingFinger() {
    if (auto* finger = swipingFinger_.get()) finger->setActive(true);
    // First swipe after 6.5 seconds, then every 10. The finger has to be made active as well, or
    // each Swipe would return early.
    invokeRepeating("Swipe", kStartedHintFirstDelay, kHintPeriod);
}

void MenuUIMngr::Swipe() {
    auto* finger = swipingFinger_.get();
    // activeInHierarchy also covers a finger whose parent is hidden, not just one switched off
    // itself.
    if (!finger || !finger->activeInHierarchy()) return;
    if (auto* animation = finger->get<platform::Animation>()) animation->Play(kHintClip);
}

// In the main menu: hides the rating panel, then shows it at one start in two once "lastReviewTime" has passed.
void MenuUIMngr::checkForReview() { ReviewSchedule::check(engine(), ratePanel_.get()); }

}  // namespace pipit
