/*
 * Plays a greeting after a delay, counts each one in a stored preference, and hides a cover object
 * some time after the start. The names given to invoke are operation names registered in bind. The
 * audio source is made in awake, and Greet later plays it if it is still there.
 */
#include "demo/DemoGreeter.h"

#include "platform/sound/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace pipit {

void DemoGreeter::bind(platform::ClassBinder<DemoGreeter>& b) {
    b.field("greeting", &DemoGreeter::greeting_)
        .field("delay", &DemoGreeter::delay_)
        .field("cover", &DemoGreeter::cover_)
        .field("coverTime", &DemoGreeter::coverTime_)
        .state("greetings", &DemoGreeter::greetings_)
        .op("ScheduleGreeting", &DemoGreeter::ScheduleGreeting)
        .op("Greet", &DemoGreeter::Greet)
        .op("LiftCover", &DemoGreeter::LiftCover);
}

void DemoGreeter::awake() {
    source_ = &platform::AudioSource::addTo(object(), kClassName, "Greeting", greeting_, 1, 1, false);
}

void DemoGreeter::start() { invoke("LiftCover", coverTime_); }

void DemoGreeter::ScheduleGreeting() { invoke("Greet", delay_); }

void DemoGreeter::Greet() {
    if (auto* source = source_.get()) source->play();
    // Counts on from the stored number, not from the field, which only mirrors it.
    greetings_ = engine().prefs().getInt("DemoGreetings") + 1;
    engine().prefs().setInt("DemoGreetings", greetings_);
}

void DemoGreeter::LiftCover() {
    if (auto* cover = cover_.get()) cover->setActive(false);
}

}  // namespace pipit
