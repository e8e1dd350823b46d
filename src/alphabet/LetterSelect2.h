// The letter picture cards: a capital letter with pictures of things that begin with it, the
// letter spoken and then the things named. "AlphabetFlashcards" shows one of the letter's three
// pictures, drawn afresh each time the letter is shown; "AlphabetPictures" shows all three. In a
// scene of any other name only the letter shows, and nothing is said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace pipit {

class LetterSelect2 : public platform::Component {
public:
    static constexpr const char* kClassName = "LetterSelect2";
    static void bind(platform::ClassBinder<LetterSelect2>& b);

    static constexpr int kVariants = 3;
    static constexpr double kPictureGap = 1.5;  // between the letter and each picture's name
    static constexpr double kAutoFirstDelay = 0.5;
    static constexpr double kAutoPeriod = 7.5;

    // How a scene shows its cards: how many pictures, the frame's cover word, and when the letter
    // and the first picture are said after the scene starts.
    struct Mode {
        const char* scene;
        int pictures;
        const char* answer;
        double firstLetterDelay;
        double firstPictureDelay;
    };
    static const Mode* modeOf(const std::string& scene);

    LetterSelect2();

    void start() override;
    void validate(platform::FieldReader& reader) override;

    // The letter at position p of the alphabet (A is 0), or its speech again if it is on show.
    void SelectLetter(int position);
    void SelectNextLetter();
    void SelectPreviousLetter();
    void ReadLetter();
    void ReadDescription(int picture);  // 1, 2 or 3
    void AutoPlay();
    void StopAutoPlay();
    void ChangeLetter(const std::string& inputLetter);

private:
    void UpdateLetter();
    // The pictures of the letter on show, a new variant drawn in the one-picture mode.
    void showPictures(bool drawVariant);
    void scheduleSpeech(double letterDelay, double firstPictureDelay);
    void cancelSpeech();
    std::string& description(int picture);

    std::vector<const platform::Picture*> ABC_;
    std::vector<const platform::Picture*> describer_;
    std::vector<std::string> Letters_;
    int32_t letterOrder_ = 0;
    std::string selectedLetter_;
    std::string selectedDescription1_, selectedDescription2_, selectedDescription3_;
    bool auto_ = false;
    platform::ObjectRef autoButton_;
    platform::ObjectRef stopAutoButton_;
    std::string sceneName_;
    int32_t objectSelector_ = 0;
    const Mode* mode_ = nullptr;
};

}  // namespace pipit
