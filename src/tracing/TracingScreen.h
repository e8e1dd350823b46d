// SPDX-License-Identifier: GPL-3.0-or-later
// What the letter and the number tracing screens share: one large template to trace over, chosen by
// index; a family of buttons (one operation per letter or number) and next and previous arrows that
// move within the run of templates shown (capitals or small letters, or the numbers); at every
// change the strokes are cleared, the intro cover is up for a second and the template's name is
// spoken half a second later. Each screen gives its table: its names, the length of a run, its
// introductions, when it first speaks and where it goes home. The screen plays its own
// introduction, so its scene carries no other frame.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/FieldCodec.h"
#include "platform/render/TrailRenderer.h"
#include "shell/ActivityFrame.h"
#include "tracing/TraceChecker.h"

namespace pipit {

class TracingScreen : public ActivityFrame {
public:
    struct Table {
        ActivityFrame::Tables frame;          // the introductions, and the letter change's cover time
        std::span<const char* const> names;   // by template index: what the screen shows and says
        int32_t runLength;                    // the buttons, the arrows and the voice work within a run
        double firstReading;                  // seconds from the start to the first name spoken
        const char* home;                     // the scene GoHome loads
        const char* tracedPreference;         // the text preference listing the glyphs traced to a star
    };

    static constexpr const char* kLetterChange = "ChangeLetters";
    static constexpr double kLetterChangeCover = 1;
    static constexpr double kReadingAfterChange = 0.5;

    void start() override;

    void GoHome();
    void Black();
    void SelectNextLetter();
    void SelectPreviousLetter();
    void ReadLetter();
    void WaitForLetterChange();
    // The button of the `k`-th template of the run shown; the one already shown does nothing.
    void switchTo(int32_t k);

    // Plays a sound of the screen's bank (the tracing star's chime and praise).
    void say(const std::string& name) { play(name); }

    int32_t letterorder() const { return letterorder_; }
    const std::string& selectedLetter() const { return selectedLetter_; }

protected:
    explicit TracingScreen(const Table& table) : ActivityFrame(table.frame), table_(table) {}

    // The fields and operations both screens have, in declaration order; `templateField` is the
    // name of the field holding the template's object. Declares what the screen says from Bank.
    template <class Screen, class Bank>
    static void bindScreen(platform::ClassBinder<Screen>& b, const Table& table, const char* templateField) {
        bindFrame<Screen, Bank>(b, table.frame);
        b.template state<platform::Color>("lineColor", &TracingScreen::lineColor_)
            .template field<platform::CompRef<platform::TrailRenderer>>("lineRenderer", &TracingScreen::lineRenderer_)
            .template state<float>("rfloat", &TracingScreen::rfloat_)
            .template state<float>("gfloat", &TracingScreen::gfloat_)
            .template state<float>("bfloat", &TracingScreen::bfloat_)
            .template state<float>("afloat", &TracingScreen::afloat_)
            .template field<platform::ObjectRef>(templateField, &TracingScreen::tracingTemplate_)
            .template field<std::vector<const platform::Picture*>>("letters", &TracingScreen::letters_)
            .template state<int32_t>("letterorder", &TracingScreen::letterorder_)
            .property("Letters", platform::FieldCodec<std::vector<std::string>>::type(),
                      [&table](const Screen&) {
                          return nlohmann::json(std::vector<std::string>(table.names.begin(), table.names.end()));
                      })
            .template state<std::string>("selectedLetter", &TracingScreen::selectedLetter_)
            .template state<std::string>("pronouncedLetter", &TracingScreen::pronouncedLetter_)
            .op("GoHome", static_cast<void (Screen::*)()>(&TracingScreen::GoHome))
            .op("Black", static_cast<void (Screen::*)()>(&TracingScreen::Black))
            .op("SelectNextLetter", static_cast<void (Screen::*)()>(&TracingScreen::SelectNextLetter))
            .op("SelectPreviousLetter", static_cast<void (Screen::*)()>(&TracingScreen::SelectPreviousLetter))
            .op("ReadLetter", static_cast<void (Screen::*)()>(&TracingScreen::ReadLetter))
            .op("WaitForLetterChange", static_cast<void (Screen::*)()>(&TracingScreen::WaitForLetterChange));
        auto& sounds = b.template sounds<Bank>();
        sounds.name(TraceChecker::kChime);
        for (const char* praise : TraceChecker::kPraise) sounds.name(praise);
        for (int32_t k = 0; k < table.runLength; ++k) {
            b.op(std::string("switch") + table.names[static_cast<size_t>(k)], [k](Screen& s) { s.switchTo(k); });
            sounds.name(table.names[static_cast<size_t>(k)]);
        }
    }

    // Shows the template at `letterorder`: the cover goes up, the strokes go, the name follows.
    void UpdateTemplate();
    // The first index of the run shown.
    int32_t runStart() const { return letterorder_ - letterorder_ % table_.runLength; }

    int32_t letterorder_ = 0;

private:
    void showTemplate();

    const Table& table_;
    platform::Color lineColor_;
    platform::CompRef<platform::TrailRenderer> lineRenderer_;
    float rfloat_ = 0, gfloat_ = 0, bfloat_ = 0, afloat_ = 0;
    platform::ObjectRef tracingTemplate_;
    std::vector<const platform::Picture*> letters_;
    std::string selectedLetter_;
    std::string pronouncedLetter_;
};

}  // namespace pipit
