/*
 * Runs the common behaviour of the alphabet screens on top of ActivityFrame. Binding hands the
 * frame its introductions and answer times and registers the operations that buttons and timers
 * call by name. At the start the introduction begins, and on one scene the letter and first
 * picture are shrunk to nothing until a timer restores them. Sounds go through the alphabet bank,
 * looked up at each use, so a screen without one stays silent but still works. The case flag and
 * the button's picture change together in the switch operation.
 */
#include "shell/UIManager_v2.h"

#include <array>

#include "audio/AlphabetAudioManager.h"
#include "common/IndexedLookup.h"
#include "common/SceneNames.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/Image.h"

namespace pipit {

namespace {

constexpr std::array<ActivityFrame::AnswerTime, 6> kAnswers{{
    {"Right", 9},
    {"Wrong", 1.5},
    {"ChangeLetters", 1},
    {"ChangeFlashcard", 3},
    {"ChangeFlashcard2", 6},
    {"RepeatQuestion", 1},
}};

constexpr const char* kEnterClip = "EnterAnimation";
constexpr const char* kLetterImage = "LetterImage";
constexpr const char* kFirstPicture = "DescriberImage1";

}  // namespace

std::span<const ActivityFrame::AnswerTime> UIManager_v2::answers() { return kAnswers; }

void UIManager_v2::bind(platform::ClassBinder<UIManager_v2>& b, const std::shared_ptr<const MenuTree>& menus) {
    // Only the introductions of the tree's Alphabet frame are taken, the same frame the
    // constructor names.
    const auto introductions = introductionsOf(*menus, MenuTree::Frame::Alphabet);
    bindFrame<UIManager_v2, AlphabetAudioManager>(b, Tables{introductions, kAnswers});
    b.field("upperLowerSwitchButton", &UIManager_v2::upperLowerSwitchButton_)
        .field("buttonSwitchSprites", &UIManager_v2::buttonSwitchSprites_)
        .state("upperLowerButtonImage", &UIManager_v2::upperLowerButtonImage_)
        .state("upperCase", &UIManager_v2::upperCase_)
        .op("GoHome", &UIManager_v2::GoHome)
        .op("AnimateEnter", &UIManager_v2::AnimateEnter)
        .op("UpperLowerButtonSwitch", &UIManager_v2::UpperLowerButtonSwitch)
        .op("InitialLetterObjectShowup", &UIManager_v2::InitialLetterObjectShowup);
    // GoHome() reads the song by its index, so the bank must hold at least that many records plus
    // one, with the song at that place.
    b.sounds<AlphabetAudioManager>()
        .position(AlphabetAudioManager::kAlphabetSongIndex, AlphabetAudioManager::kAlphabetSong)
        .minimumRecords(AlphabetAudioManager::kAlphabetSongIndex + 1);
}

void UIManager_v2::validate(platform::FieldReader& reader) {
    ActivityFrame::validate(reader);
    // A screen with a case switch shows one picture for each way it switches.
    if (upperLowerSwitchButton_ && buttonSwitchSprites_.size() != 2) {
        // Only a warning: with 0, 1 or 3 pictures the screen still loads. A screen with no switch
        // button is not checked at all.
        reader.push("buttonSwitchSprites");
        reader.warn("has " + std::to_string(buttonSwitchSprites_.size()) +
                    " entries, a case switch needs 2 (shown leaving capitals, then leaving small letters)");
        reader.pop();
    }
}

void UIManager_v2::play(const std::string& name) {
    if (auto* bank = AlphabetAudioManager::find(engine())) bank->Play(name);
}

void UIManager_v2::start() {
    // The order of the test matters: startIntroduction() runs on every scene, and the letter is
    // hidden only if it returns true on the flashcards scene.
    if (startIntroduction() && sceneName() == kHiddenLetterScene) {
        // The objects are scaled to zero and stay active, so the timed operation can still find
        // them and bring them back. The timer calls it by the name registered in bind(), and the
        // two strings must agree.
        setLetterObjectsScale(0);
        invoke("InitialLetterObjectShowup", kHiddenLetterSeconds);
    }
    if (auto* button = upperLowerSwitchButton_.get()) upperLowerButtonImage_ = button->get<platform::Image>();
    // The screen opens on capitals, so the first press of the switch leaves them and shows picture
    // 0.
    upperCase_ = true;
}

// The song is stopped before the scene is left. A missing bank or song entry skips only the stop;
// the load below happens in every case.
void UIManager_v2::GoHome() {
    if (sceneName() == kSongScene) {
        if (auto* bank = AlphabetAudioManager::find(engine()))
            if (const Sound* song = entryAt(*this, bank->sounds(), "the alphabet bank's sounds",
                                            AlphabetAudioManager::kAlphabetSongIndex))
                song->stop();
    }
    static const std::string alphabetMenu = scenes::kAlphabetSubMenu;
    // The alphabet submenu is passed as the fallback for a screen that no button opens.
    engine().loadScene(home(alphabetMenu));
}

void UIManager_v2::AnimateEnter(platform::SceneObject* button) {
    if (!button) return;
    if (auto* animation = button->get<platform::Animation>()) animation->Play(kEnterClip);
}

void UIManager_v2::UpperLowerButtonSwitch() {
    // The picture follows the case before the flip: leaving capitals shows picture 0.
    if (auto* image = upperLowerButtonImage_.get())
        if (const auto* sprite = entryAt(*this, buttonSwitchSprites_, "buttonSwitchSprites", upperCase_ ? 0 : 1))
            image->setPicture(*sprite);
    // Flipped last, because the picture above is chosen from the old value, and flipped even when
    // there is no image. From capitals, one press gives picture 0 and false, the next gives
    // picture 1 and true.
    upperCase_ = !upperCase_;
}

void UIManager_v2::InitialLetterObjectShowup() { setLetterObjectsScale(1); }

// Both objects are looked up by name on each call, and one that is not found is skipped.
void UIManager_v2::setLetterObjectsScale(float scale) {
    for (const char* name : {kLetterImage, kFirstPicture})
        if (auto* shown = engine().find(name)) shown->setScale({scale, scale, scale});
}

}  // namespace pipit
