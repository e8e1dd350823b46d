// What the number flashcards and the counting cards share: one card at a time for the numbers 1
// to N, shown on "LetterImage" and spoken a moment later; number buttons, next and previous that
// go round the cards 1 to 10, and an auto-play that steps on at a fixed period until it is stopped.
// Each screen gives its rules (how many cards, the cover word after a change, the delays) and says
// what else a card shows and speaks.
//
// The cards above 10 are reached only through their buttons; next steps through them one by one
// and the card after the last is the card 1, so an auto-play started above 10 joins the 1 to 10
// round as previous does from the card 11.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/NumberActivity.h"
#include "platform/core/Assets.h"

namespace pipit {

class NumberCards : public NumberActivity {
public:
    struct Rules {
        int count;                  // the cards 1 ... count
        const char* changeAnswer;   // the frame's cover word after a change
        double firstReading;        // the first card's number is spoken this long after the start
        double autoPeriod;          // auto-play steps on every this many seconds
        bool repeatsCardOnShow;     // a button of the card on show repeats it, with the cover, even in auto-play
    };

    static constexpr int kRound = 10;  // next and previous go round the cards 1 ... 10
    static constexpr double kReadingDelay = 0.5;
    static constexpr double kFirstAutoStep = 0.5;
    static constexpr const char* kCardImage = "LetterImage";

    void start() override;
    void validate(platform::FieldReader& reader) override;

    void SelectLetter(int number);  // SelectLetter1 ... SelectLetterN
    void SelectNextLetter();
    void SelectPreviousLetter();
    virtual void ReadLetter();
    void AutoPlay();
    void StopAutoPlay();
    void ChangeLetter(const std::string& inputLetter);

protected:
    explicit NumberCards(Rules rules);

    // The operations both screens have; the fields each screen binds itself, in its own order.
    template <class Cards>
    static void bindOperations(platform::ClassBinder<Cards>& b, int count) {
        for (int k = 1; k <= count; ++k)
            b.op("SelectLetter" + std::to_string(k), std::function<void(Cards&)>([k](Cards& c) { c.SelectLetter(k); }));
        b.op("SelectNextLetter", static_cast<void (Cards::*)()>(&NumberCards::SelectNextLetter))
            .op("SelectPreviousLetter", static_cast<void (Cards::*)()>(&NumberCards::SelectPreviousLetter))
            .op("ReadLetter", static_cast<void (Cards::*)()>(&NumberCards::ReadLetter))
            .op("AutoPlay", static_cast<void (Cards::*)()>(&NumberCards::AutoPlay))
            .op("StopAutoPlay", static_cast<void (Cards::*)()>(&NumberCards::StopAutoPlay))
            .op("ChangeLetter", static_cast<void (Cards::*)(const std::string&)>(&NumberCards::ChangeLetter));
    }

    // What the card at letterOrder shows besides its number picture.
    virtual void showMore() {}
    // Schedules the card's voices, the number's after `numberDelay`.
    virtual void scheduleReading(double numberDelay);
    // Cancels every pending voice of a card.
    virtual void cancelReading();
    // The picture of the card at letterOrder from one of the screen's picture arrays, or null (and
    // one logged error) when the array has no such entry.
    const platform::Picture* pictureOf(const std::vector<const platform::Picture*>& pictures, const char* arrayName) const;
    // Reports an authored picture array too short for the cards.
    void requireCards(platform::FieldReader& reader, const std::vector<const platform::Picture*>& pictures,
                      const char* arrayName) const;
    // Plays the selection clip on a scene object found by name.
    void animate(const char* objectName) const;

    std::vector<const platform::Picture*> ABC_;
    std::vector<std::string> Letters_;
    int32_t letterOrder_ = 0;
    std::string selectedLetter_;
    bool auto_ = false;
    platform::ObjectRef autoButton_;
    platform::ObjectRef stopAutoButton_;

private:
    void UpdateLetter();
    void showCard();
    // Schedules the voices of the card on show, dropping those still pending.
    void readCard();
    void setAutoButtons(bool autoPlaying);

    Rules rules_;
};

}  // namespace pipit
