// What the alphabet and the number screen frames share: the scene's spoken introduction with the
// intro cover held over the screen's buttons until it is over, the cover raised again for a fixed
// time after an answer or a card change, the click and the button bounce, all from the frame's own
// bank, and the way home. Each frame gives its two tables (introductions by scene, cover times by
// answer): the alphabet and the numbers frames take their introductions and their homes from the
// menu tree (the catalog's), the tracing screens keep tables of their own.
//
// Every WaitForAnswer adds one more pending CompleteInitiation and none is ever cancelled, so the
// earliest deadline lifts the cover, even over a cover raised after it was scheduled.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "shell/MenuTree.h"

namespace pipit {

class ActivityFrame : public platform::Component {
public:
    struct Introduction {
        std::string_view scene;
        std::string_view clip;
        double coverSeconds;  // until CompleteInitiation
    };
    struct AnswerTime {
        const char* answer;
        double coverSeconds;
    };
    struct Tables {
        std::span<const Introduction> introductions;
        std::span<const AnswerTime> answers;
    };

    static constexpr const char* kButtonClip = "LetterSelectAnimation 2";

    // A cover up as the screen opens that no introduction lifts, and a catalog button that names
    // another frame for this scene, are problems naming the scene: --check-content fails on them,
    // and a running app loads the scene and logs them.
    void validate(platform::FieldReader& reader) override;

    void WaitForAnswer(const std::string& answer);
    void CompleteInitiation();
    void ClickSFX();
    void LetterSelectAnimation(platform::SceneObject* button);

    bool initiationComplete() const { return initiationComplete_; }
    const std::string& sceneName() const { return sceneName_; }

    // The row of the exact scene name, or null.
    static const Introduction* introductionOf(const Tables& tables, const std::string& scene);
    // The cover time of the exact answer word, or a negative number when it has none.
    static double answerTime(const Tables& tables, const std::string& answer);

protected:
    explicit ActivityFrame(Tables tables) : tables_(tables) {}
    // A frame whose introductions and homes are the menu tree's.
    ActivityFrame(std::shared_ptr<const MenuTree> menus, MenuTree::Frame frame, std::span<const AnswerTime> answers)
        : menus_(std::move(menus)), frame_(frame), treeIntroductions_(introductionsOf(*menus_, frame)),
          tables_{treeIntroductions_, answers} {}

    // The menu tree's introductions of `frame`, pointing into the tree.
    static std::vector<Introduction> introductionsOf(const MenuTree& menus, MenuTree::Frame frame);
    // The submenu whose button opens this scene, else `elsewhere`.
    const std::string& home(const std::string& elsewhere) const;

    // The fields and operations both frames have, in declaration order, and what they play from
    // Bank: the click and every introduction of the table.
    template <class Frame, class Bank>
    static void bindFrame(platform::ClassBinder<Frame>& b, const Tables& tables) {
        b.template state<std::string>("sceneName", &ActivityFrame::sceneName_)
            .template state<bool>("initiationComplete", &ActivityFrame::initiationComplete_)
            .template field<platform::ObjectRef>("initiationCover", &ActivityFrame::initiationCover_)
            .op("WaitForAnswer", static_cast<void (Frame::*)(const std::string&)>(&ActivityFrame::WaitForAnswer))
            .op("CompleteInitiation", static_cast<void (Frame::*)()>(&ActivityFrame::CompleteInitiation))
            .op("ClickSFX", static_cast<void (Frame::*)()>(&ActivityFrame::ClickSFX))
            .op("LetterSelectAnimation",
                static_cast<void (Frame::*)(platform::SceneObject*)>(&ActivityFrame::LetterSelectAnimation));
        auto& sounds = b.template sounds<Bank>();
        sounds.name(kClick);
        for (const Introduction& row : tables.introductions) sounds.intro(std::string(row.clip), row.coverSeconds);
    }

    // Takes the scene's name and, for a scene of the introduction table, plays its clip and
    // schedules CompleteInitiation. Returns the row, or null for a scene without an introduction.
    const Introduction* startIntroduction();
    // Plays a sound of the frame's bank by name.
    virtual void play(const std::string& name) = 0;

    static constexpr const char* kClick = "Click";

private:
    std::shared_ptr<const MenuTree> menus_;  // null for a frame with tables of its own
    MenuTree::Frame frame_ = MenuTree::Frame::Tracing;
    std::vector<Introduction> treeIntroductions_;
    Tables tables_;
    std::string sceneName_;
    bool initiationComplete_ = false;
    platform::ObjectRef initiationCover_;
};

}  // namespace pipit
