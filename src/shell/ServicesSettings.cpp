// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ServicesSettings.h"

#include "platform/core/Engine.h"

namespace pipit {

void ServicesSettings::bind(platform::ClassBinder<ServicesSettings>& b) {
    // Reads as the app's name, or as JSON null while app_ is unset, which includes the time after
    // a failed check.
    b.property("app", platform::FieldKind::Text, [](const ServicesSettings& s) -> nlohmann::json {
        return s.app_ ? nlohmann::json(s.app_->name) : nlohmann::json();
    });
}

void ServicesSettings::start() {
    services_ = std::make_unique<platform::AppServices>(engine().assets());
    // The callback captures the shared mailbox and not `this`, so the worker thread touches no
    // other member of the component.
    services_->checkAndFixDependenciesAsync([mailbox = mailbox_](const platform::DependencyResult& result) {
        std::lock_guard<std::mutex> hold(mailbox->lock);
        mailbox->result = result;
    });
}

void ServicesSettings::update() {
    std::optional<platform::DependencyResult> result;
    {
        std::lock_guard<std::mutex> hold(mailbox_->lock);
        // The swap leaves the mailbox empty, so one result is handled once, and the lock is
        // already released when the result is acted on.
        result.swap(mailbox_->result);
    }
    if (!result) return;
    // Set on failure as well as success: either answer makes idle() true, and a failed check is
    // not repeated here.
    answered_ = true;
    if (result->status == platform::DependencyStatus::Available) {
        app_ = &services_->defaultApp();
        return;
    }
    engine().log().error(std::string("Could not resolve all app-services dependencies: ") +
                         platform::dependencyStatusName(result->status) + " (" + result->detail + ")");
}

// Joins a check still running, so its completion never outlives the component.
void ServicesSettings::onDestroy() { services_.reset(); }

}  // namespace pipit
