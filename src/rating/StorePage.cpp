#include "rating/StorePage.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/UrlOpener.h"

namespace pipit {

void StorePage::open(platform::Engine& engine, const char* setting) {
    const std::string address = engine.setting(setting);
    if (address.empty()) {
        engine.log().error(std::string("content/app.json has no setting '") + setting + "': no store page to open");
        return;
    }
    engine.urls().open(address);
}

}  // namespace pipit
