// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ShellClasses.h"

#include <memory>

#include "shell/MainMenuIntroAudio.h"
#include "shell/MenuUIMngr.h"
#include "shell/MouseUIClickThrough.h"
#include "shell/NoSoundNotice.h"
#include "shell/NumbersUIMngr.h"
#include "shell/PortraitLayout.h"
#include "shell/PrivacyPolicy.h"
#include "shell/SafeAreaPanel.h"
#include "shell/SceneStartBindings.h"
#include "shell/ServicesSettings.h"
#include "shell/SessionCounter.h"
#include "shell/SubMenuIntroAudio.h"
#include "shell/SwipeHint.h"
#include "shell/UIMngr.h"
#include "shell/UIManager_v2.h"
#include "shell/WaitingCover.h"

namespace pipit {

void registerShellClasses(platform::ClassRegistry& registry, const MenuTree& menus) {
    // One read-only copy of the tree is shared by every class that takes it, so the caller's
    // `menus` need not outlive this call.
    const auto tree = std::make_shared<const MenuTree>(menus);
    registry.add<MenuUIMngr>(tree);
    registry.add<SessionCounter>();
    registry.add<PortraitLayout>();
    registry.add<ServicesSettings>();
    registry.add<MainMenuIntroAudio>();
    registry.add<SubMenuIntroAudio>();
    // UIMngr and UIManager_v2 take the tree both in bind() and in their constructor, which is why
    // it is handed over at registration. A class added without it, such as SessionCounter, has a
    // bind() that takes the binder alone.
    registry.add<UIMngr>(tree);
    registry.add<UIManager_v2>(tree);
    registry.add<NumbersUIMngr>(tree);
    registry.add<SceneStartBindings>();
    registry.add<SafeAreaPanel>();
    registry.add<MouseUIClickThrough>();
    registry.add<PrivacyPolicy>();
    registry.add<NoSoundNotice>();
    registry.add<SwipeHint>();
    registry.add<WaitingCover>();
}

}  // namespace pipit
