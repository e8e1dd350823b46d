// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the app-services layer when its scene starts: the layer checks its dependencies on a
// worker thread, whose completion only leaves its result in a locked mailbox; update() on the main
// thread takes it, keeps the default app handle in `app` on success, and otherwise logs one error.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/core/ClassRegistry.h"
#include "platform/services/AppServices.h"

namespace pipit {

class ServicesSettings : public platform::Component {
public:
    static constexpr const char* kClassName = "ServicesSettings";
    static void bind(platform::ClassBinder<ServicesSettings>& b);

    // The handle of the default app; null until the check has reported every dependency there.
    const platform::AppServicesApp* app() const { return app_; }
    // The layer, once started (tests wait on its check).
    platform::AppServices* services() const { return services_.get(); }

    void start() override;
    void update() override;
    // Once the check has answered there is nothing more to take.
    bool idle() const override { return answered_; }
    void onDestroy() override;

private:
    struct Mailbox {
        std::mutex lock;
        std::optional<platform::DependencyResult> result;
    };

    const platform::AppServicesApp* app_ = nullptr;
    bool answered_ = false;
    std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
    std::unique_ptr<platform::AppServices> services_;
};

}  // namespace pipit
