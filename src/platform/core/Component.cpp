// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Component.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace platform {

const std::string& Component::className() const { return info_->name(); }

// Timed calls run with no argument, so an operation that takes one is refused here, as it is
// scheduled, rather than when it comes due.
bool Component::schedulable(const std::string& operation) const {
    const OpInfo* op = info_->op(operation);
    if (!op) {
        engine().log().error(className() + ": a timed call names '" + operation + "', which is no operation of " +
                             className());
        return false;
    }
    if (op->arg != ArgKind::None) {
        engine().log().error(className() + ": a timed call of '" + operation + "' cannot pass the " +
                             argKindName(op->arg) + " it takes");
        return false;
    }
    return true;
}

void Component::invoke(const std::string& operation, double delay) {
    if (!schedulable(operation)) return;
    // The due time is absolute on the game clock, and a negative delay counts as 0. While a timed
    // call runs, the clock reads that call's own due time, so a call due at 1.0 that invokes with
    // a delay of 0.5 gets exactly 1.5, whatever the frame's time.
    engine().scheduler().schedule(*this, operation, engine().clock().time() + std::max(0.0, delay));
}

void Component::invokeRepeating(const std::string& operation, double firstDelay, double period) {
    // Tested before the name, so a call wrong in both ways logs only its period.
    if (period <= 0) {
        engine().log().error(className() + ": repeating call of '" + operation + "' needs a period above 0");
        return;
    }
    if (!schedulable(operation)) return;
    engine().scheduler().schedule(*this, operation, engine().clock().time() + std::max(0.0, firstDelay), period);
}

void Component::cancelInvoke(const std::string& operation) { engine().scheduler().cancel(*this, operation); }

void Component::cancelInvoke() { engine().scheduler().cancelAll(*this); }

bool Component::isInvoking(const std::string& operation) const {
    return engine().scheduler().pending(*this, operation);
}

}  // namespace platform
