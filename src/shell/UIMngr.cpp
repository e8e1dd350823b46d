// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UIMngr.h"

#include "audio/UniversalAudioManager.h"
#include "platform/core/Engine.h"

namespace pipit {

// The tree is not needed for binding; the instance uses the one given to its constructor.
void UIMngr::bind(platform::ClassBinder<UIMngr>& b, const std::shared_ptr<const MenuTree>&) {
    b.field("categoryIntro", &UIMngr::categoryIntro_)
        .field("screenShield", &UIMngr::screenShield_)
        .state("sceneName", &UIMngr::sceneName_)
        .field("completeInitiationTime", &UIMngr::completeInitiationTime_)
        .op("GoHome", &UIMngr::GoHome)
        .op("CompleteInitiation", &UIMngr::CompleteInitiation);
    b.sounds<UniversalAudioManager>().name("Click");
}

void UIMngr::awake() { categoryIntro_.prepare(object(), kClassName); }

void UIMngr::start() {
    categoryIntro_.play();
    // Kept for GoHome(), which looks up the way home by this name, so it must be set before a tap
    // on the home button.
    sceneName_ = engine().activeSceneName();
    // The timer finds the operation by the name registered in bind(); a renamed operation would
    // leave the shield up.
    invoke("CompleteInitiation", completeInitiationTime_);
}

void UIMngr::CompleteInitiation() {
    if (auto* shield = screenShield_.get()) shield->setActive(false);
}

void UIMngr::GoHome() {
    // The registered bank is preferred, and the scene is searched only when there is none. With no
    // bank at all the click is dropped and the child still goes home.
    UniversalAudioManager* bank = UniversalAudioManager::Instance();
    if (!bank) bank = engine().findComponent<UniversalAudioManager>();
    if (bank) bank->Play("Click");
    engine().loadScene(menus_->topicFrameHome(sceneName_));
}

}  // namespace pipit
