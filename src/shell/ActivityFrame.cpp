/*
 * Runs the cover that blocks a screen's buttons while its introduction or an answer is heard.
 * startIntroduction takes the scene's name, plays the clip of its row and schedules
 * CompleteInitiation, which lifts the cover. WaitForAnswer raises it again and schedules the same
 * call from the answer table. The home lookup relies on the scene name, so startIntroduction has
 * to come first.
 */
#include "shell/ActivityFrame.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"

namespace pipit {

// The rows hold views of the tree's strings, not copies, so the tree must outlive them; the frame
// keeps it through menus_.
std::vector<ActivityFrame::Introduction> ActivityFrame::introductionsOf(const MenuTree& menus, MenuTree::Frame frame) {
    std::vector<Introduction> rows;
    for (const auto& row : menus.introductions(frame)) rows.push_back({row.scene, row.clip, row.coverSeconds});
    return rows;
}

// The result can be the caller's own argument, so a reference kept from it must not outlast that
// string.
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
    // Negative because 0 would count as a real cover time in WaitForAnswer.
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

void ActivityFrame::validate(platform::FieldReader& reader) {
    const std::string& scene = reader.sceneName();
    if (scene.empty()) return;
    const platform::SceneObject* cover = initiationCover_.get();
    // Looks at the cover's state in the scene as loaded: a hidden cover, or one with an
    // introduction to lift it, gives no warning.
    if (cover && cover->activeSelf() && !introductionOf(tables_, scene)) {
        reader.push("initiationCover");
        reader.warn("'" + cover->name() + "' is up as scene '" + scene + "' opens, but " + classInfo().name() +
                    " has no introduction for '" + scene +
                    "' to lift it, so every tap would stop at it: give the scene an introduction in the catalog, "
                    "or open it with the cover hidden");
        reader.pop();
    }
    // Only a frame fed by the menu tree can be compared with the catalog; one with its own tables
    // stops here.
    if (!menus_) return;
    for (const auto& activity : menus_->activities())
        if (activity.scene == scene && activity.frame != frame_)
            reader.warn("the catalog's button for scene '" + scene + "' names the frame '" +
                        MenuTree::frameName(activity.frame) + "', but its frame is " + classInfo().name() +
                        " ('" + MenuTree::frameName(frame_) + "')");
}

void ActivityFrame::WaitForAnswer(const std::string& answer) {
    if (auto* cover = initiationCover_.get()) cover->setActive(true);
    // An answer without a row still raises the cover but schedules nothing, so lifting it is left
    // to another CompleteInitiation.
    if (const double seconds = answerTime(tables_, answer); seconds >= 0) invoke("CompleteInitiation", seconds);
}

void ActivityFrame::CompleteInitiation() {
    // WaitForAnswer does not reset this, so it tells that the cover was lifted once, not that it
    // is down now.
    initiationComplete_ = true;
    if (auto* cover = initiationCover_.get()) cover->setActive(false);
}

void ActivityFrame::ClickSFX() { play(kClick); }

void ActivityFrame::LetterSelectAnimation(platform::SceneObject* button) {
    if (!button) return;
    if (auto* animation = button->get<platform::Animation>()) animation->Play(kButtonClip);
}

}  // namespace pipit
