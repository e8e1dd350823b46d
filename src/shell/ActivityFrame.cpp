#include "shell/ActivityFrame.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace pipit {

std::vector<ActivityFrame::Introduction> ActivityFrame::introductionsOf(const MenuTree& menus, MenuTree::Frame frame) {
    std::vector<Introduction> rows;
    for (const auto& row : menus.introductions(frame)) rows.push_back({row.scene, row.clip, row.coverSeconds});
    return rows;
}

const std::string& ActivityFrame::home(const std::string& elsewhere) const {
    return menus_ ? menus_->frameHome(sceneName_, elsewhere) : elsewhere;
}

const ActivityFrame::Introduction* ActivityFrame::introductionOf(const Tables& tables, const std::string& scene) {
    for (const Introduction& row : tables.introductions)
        if (scene == row.scene) return &row;
    return nullptr;
}

double ActivityFrame::answerTime(const Tables& tables, const std::string& answer) {
    for (const AnswerTime& row : tables.answers)
        if (answer == row.answer) return row.coverSeconds;
    return -1;
}

const ActivityFrame::Introduction* ActivityFrame::startIntroduction() {
    sceneName_ = engine().activeSceneName();
    const Introduction* row = introductionOf(tables_, sceneName_);
    if (row) {
        play(std::string(row->clip));
        invoke("CompleteInitiation", row->coverSeconds);
    }
    return row;
}

void ActivityFrame::WaitForAnswer(const std::string& answer) {
    if (auto* cover = initiationCover_.get()) cover->setActive(true);
    if (const double seconds = answerTime(tables_, answer); seconds >= 0) invoke("CompleteInitiation", seconds);
}

void ActivityFrame::CompleteInitiation() {
    initiationComplete_ = true;
    if (auto* cover = initiationCover_.get()) cover->setActive(false);
}

void ActivityFrame::ClickSFX() { play(kClick); }

void ActivityFrame::LetterSelectAnimation(platform::SceneObject* button) {
    if (!button) return;
    if (auto* animation = button->get<platform::Animation>()) animation->Play(kButtonClip);
}

}  // namespace pipit
