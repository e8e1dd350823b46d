// The frame of a vocabulary topic screen: speaks the topic's introduction while a shield keeps the
// buttons out of reach, lifts the shield after an authored time, and takes the child home to the
// menu the topic belongs to.
#pragma once

#include <string>

#include "audio/Sound.h"
#include "platform/core/ClassRegistry.h"

namespace pipit {

class UIMngr : public platform::Component {
public:
    static constexpr const char* kClassName = "UIMngr";
    static void bind(platform::ClassBinder<UIMngr>& b);

    void awake() override;
    void start() override;

    void GoHome();
    void CompleteInitiation();

private:
    Sound categoryIntro_;
    platform::ObjectRef screenShield_;
    std::string sceneName_;
    float completeInitiationTime_ = 0;
};

}  // namespace pipit
