// The demo scene's one behaviour: a button schedules a spoken greeting, which plays half a second
// later and counts itself in a stored preference. Shows the engine end to end.
#pragma once

#include "platform/core/ClassRegistry.h"

namespace platform {
class AudioSource;
}

namespace pipit {

class DemoGreeter : public platform::Component {
public:
    static constexpr const char* kClassName = "DemoGreeter";
    static void bind(platform::ClassBinder<DemoGreeter>& b);

    void awake() override;
    void start() override;

    void ScheduleGreeting();
    void Greet();
    void LiftCover();

private:
    const platform::AudioClip* greeting_ = nullptr;
    float delay_ = 0.5f;
    float coverTime_ = 2.0f;
    platform::ObjectRef cover_;
    int32_t greetings_ = 0;
    platform::CompRef<platform::AudioSource> source_;
};

}  // namespace pipit
