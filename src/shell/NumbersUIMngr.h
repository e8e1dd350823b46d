// The frame of every number screen, on the scene object "UIMngr": the screen's introduction and
// intro cover (the menu tree's), the answer cover times, the click, bounces and animal sounds from
// the numbers bank, and the way home to the submenu whose button opens the screen (the numbers
// submenu for a screen no button opens).
#pragma once

#include "shell/ActivityFrame.h"

namespace pipit {

class NumbersUIMngr : public ActivityFrame {
public:
    static constexpr const char* kClassName = "NumbersUIMngr";
    static void bind(platform::ClassBinder<NumbersUIMngr>& b, const std::shared_ptr<const MenuTree>& menus);

    static std::span<const AnswerTime> answers();

    explicit NumbersUIMngr(std::shared_ptr<const MenuTree> menus)
        : ActivityFrame(std::move(menus), MenuTree::Frame::Numbers, answers()) {}

    void start() override;

    void GoHome();
    void AnimalSounds(const std::string& animal);

protected:
    void play(const std::string& name) override;
};

}  // namespace pipit
