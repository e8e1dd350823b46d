// The frame of every number screen, on the scene object "UIMngr": the screen's introduction and
// intro cover, the answer cover times, the click, bounces and animal sounds from the numbers bank,
// and the way home to the numbers submenu.
#pragma once

#include "shell/ActivityFrame.h"

namespace pipit {

class NumbersUIMngr : public ActivityFrame {
public:
    static constexpr const char* kClassName = "NumbersUIMngr";
    static void bind(platform::ClassBinder<NumbersUIMngr>& b);

    static const Tables& tables();

    NumbersUIMngr() : ActivityFrame(tables()) {}

    void start() override;

    void GoHome();
    void AnimalSounds(const std::string& animal);

protected:
    void play(const std::string& name) override;
};

}  // namespace pipit
