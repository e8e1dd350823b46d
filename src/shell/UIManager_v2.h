// The frame of every alphabet screen, on the scene object "UIMngr": the screen's introduction and
// intro cover (the menu tree's), the answer cover times, the click and bounces from the alphabet
// bank, the way home to the submenu whose button opens the screen (the alphabet submenu for a
// screen no button opens; silencing the alphabet song on its way out of "Alphabet"), and the case
// switch button's picture with the case on show, which the alphabet reader reads.
#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "shell/ActivityFrame.h"

namespace platform {
class Image;
}

namespace pipit {

class UIManager_v2 : public ActivityFrame {
public:
    static constexpr const char* kClassName = "UIManager_v2";
    static void bind(platform::ClassBinder<UIManager_v2>& b, const std::shared_ptr<const MenuTree>& menus);

    static std::span<const AnswerTime> answers();
    // The scene whose letter and first picture stay hidden at first, and for how long.
    static constexpr const char* kHiddenLetterScene = "AlphabetFlashcards";
    static constexpr double kHiddenLetterSeconds = 1.5;
    static constexpr const char* kSongScene = "Alphabet";

    explicit UIManager_v2(std::shared_ptr<const MenuTree> menus)
        : ActivityFrame(std::move(menus), MenuTree::Frame::Alphabet, answers()) {}

    void start() override;
    void validate(platform::FieldReader& reader) override;

    void GoHome();
    void AnimateEnter(platform::SceneObject* button);
    void UpperLowerButtonSwitch();
    void InitialLetterObjectShowup();

    bool upperCase() const { return upperCase_; }

protected:
    void play(const std::string& name) override;

private:
    void setLetterObjectsScale(float scale);

    platform::ObjectRef upperLowerSwitchButton_;
    std::vector<const platform::Picture*> buttonSwitchSprites_;
    platform::CompRef<platform::Image> upperLowerButtonImage_;
    bool upperCase_ = true;
};

}  // namespace pipit
