// SPDX-License-Identifier: GPL-3.0-or-later
// Counts app sessions under "SessionCount": the first counter of the process registers, survives
// every scene load and counts once; any later copy removes itself.
#pragma once

#include "common/Registration.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class SessionCounter : public platform::Component {
public:
    static constexpr const char* kClassName = "SessionCounter";
    static void bind(platform::ClassBinder<SessionCounter>& b);

    static SessionCounter* Instance() { return instance_.get(); }

    void awake() override;
    void onDestroy() override;

private:
    static inline Registration<SessionCounter> instance_;
};

}  // namespace pipit
