// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's mouse and finger events, through the backend's translation, reach the interface exactly as
// the harness's pointer does: a tap by mouse or by finger runs the same binding once, quick taps
// within one frame are not lost, SDL's mouse copies of fingers are not counted twice, touches carry
// their phases, and a finger dragging a scroll view scrolls it without pressing its buttons.
#include <gtest/gtest.h>

#include "../../platform/ui/UiScene.h"
#include "SdlTestSupport.h"
#include "backend/sdl/SdlPointerInput.h"

namespace platform::testing {
namespace {

using Names = std::vector<std::string>;

// On 1920x1080: "Go" spans x 100..500, y 100..300 (low on the screen, so a y that is not flipped
// misses it); the strip's viewport spans y 600..980 and holds buttons S0..S3, 400 wide.
std::string scene() {
    std::string strip;
    for (int i = 0; i < 4; ++i)
        strip += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) + R"(", "components": [
          {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "offsetMin": [)" +
                 std::to_string(50 + 500 * i) + R"(, 40], "offsetMax": [)" + std::to_string(450 + 500 * i) + R"(, -40]},
          {"class": "Image"}, {"class": "Button", "bindings": [{"target": "Recorder", "operation": "Say", "text": "S)" +
                 std::to_string(i) + R"("}]}]})";
    return R"({"objects": [
      {"name": "Recorder", "components": [{"class": "CallRecorder"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Go", "components": [
          {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [500, 300]},
          {"class": "Image"}, {"class": "Button", "bindings": [{"target": "Recorder", "operation": "Press"}]}]},
        {"name": "Strip", "components": [{"class": "ScrollView", "viewport": "Viewport", "content": "Content",
                                          "vertical": false, "inertia": false}],
         "children": [
          {"name": "Viewport", "components": [{"class": "RectTransform", "offsetMin": [100, 600], "offsetMax": [-100, -100]}],
           "children": [
            {"name": "Content", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                                "offsetMax": [4000, 0]}],
             "children": [)" + strip + R"(]}]}]}]}]})";
}

// The window is 960x540 points showing 1920x1080 pixels, as on a high-density display.
constexpr int kPointsW = 960, kPointsH = 540;
constexpr SDL_FingerID kFinger = 7, kSecondFinger = 9;

SDL_Event mouseButton(bool down, Vec2 pixel, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = static_cast<int>(pixel.x / 2);
    e.button.y = static_cast<int>((1080 - pixel.y) / 2);
    return e;
}

SDL_Event finger(Uint32 type, Vec2 pixel, SDL_FingerID id = kFinger) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixel.x / 1920;
    e.tfinger.y = 1 - pixel.y / 1080;
    return e;
}

// Finger positions travel as fractions of the window in single precision.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

class PointerScene {
public:
    PointerScene() { pointer.setSpace(kPointsW, kPointsH, 1920, 1080); }

    // One frame: the events that arrived since the last one, then the frame itself.
    void frame(const std::vector<SDL_Event>& events = {}) {
        for (const auto& e : events) EXPECT_TRUE(pointer.handle(e));
        pointer.feed(ui.engine().input());
        ui.engine().step();
    }
    const Names& calls() { return ui.calls(); }

    UiScene ui{scene()};
    SdlPointerInput pointer;
};

struct TapCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;
    Names calls;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class SdlTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(SdlTap, ReachesTheButtonsBindingOnceWhateverThePointer) {
    PointerScene scene;
    ASSERT_TRUE(scene.ui.booted()) << (scene.ui.errors().empty() ? "" : scene.ui.errors().front());
    for (const auto& events : GetParam().frames) scene.frame(events);
    for (int i = 0; i < 4; ++i) scene.frame();  // each press and release queued is fed in a frame of its own
    EXPECT_EQ(scene.calls(), GetParam().calls);
}

const Vec2 kOnGo{300, 200}, kBesideGo{700, 200};

INSTANTIATE_TEST_SUITE_P(
    Pointers, SdlTap,
    ::testing::Values(
        TapCase{"Mouse", {{mouseButton(true, kOnGo)}, {mouseButton(false, kOnGo)}}, {"Press"}},
        TapCase{"MouseWithinOneFrame", {{mouseButton(true, kOnGo), mouseButton(false, kOnGo)}}, {"Press"}},
        TapCase{"Finger", {{finger(SDL_FINGERDOWN, kOnGo)}, {finger(SDL_FINGERUP, kOnGo)}}, {"Press"}},
        TapCase{"FingerWithinOneFrame", {{finger(SDL_FINGERDOWN, kOnGo), finger(SDL_FINGERUP, kOnGo)}}, {"Press"}},
        TapCase{"FingerWithSdlsMouseCopies",
                {{finger(SDL_FINGERDOWN, kOnGo), mouseButton(true, kOnGo, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
                 {finger(SDL_FINGERUP, kOnGo), mouseButton(false, kOnGo, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
                {"Press"}},
        TapCase{"TwoQuickMouseTaps",
                {{mouseButton(true, kOnGo), mouseButton(false, kOnGo), mouseButton(true, kOnGo), mouseButton(false, kOnGo)}},
                {"Press", "Press"}},
        TapCase{"RightButton", {{mouseButton(true, kOnGo, SDL_BUTTON_RIGHT)}, {mouseButton(false, kOnGo, SDL_BUTTON_RIGHT)}}, {}},
        TapCase{"MouseBesideTheButton", {{mouseButton(true, kBesideGo)}, {mouseButton(false, kBesideGo)}}, {}},
        TapCase{"FingerBesideTheButton", {{finger(SDL_FINGERDOWN, kBesideGo)}, {finger(SDL_FINGERUP, kBesideGo)}}, {}}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST(SdlPointerInput, FingersBecomeTouchesWithTheirPhasesAndThePointerFollowsTheFirst) {
    PointerScene scene;
    const Input& input = scene.ui.engine().input();
    auto phases = [&] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (int i = 0; i < input.touchCount(); ++i) out.emplace_back(input.touch(i)->id, input.touch(i)->phase);
        return out;
    };
    using P = std::vector<std::pair<int, TouchPhase>>;

    scene.frame({finger(SDL_FINGERDOWN, {400, 300})});
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Began}}));
    EXPECT_TRUE(input.pointerPressed());
    expectNear(input.touch(0)->position, {400, 300});

    scene.frame({finger(SDL_FINGERMOTION, {420, 310}), finger(SDL_FINGERDOWN, {900, 500}, kSecondFinger)});
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Moved}, {1, TouchPhase::Began}}));
    expectNear(input.pointerPosition(), {420, 310});
    EXPECT_FALSE(input.pointerPressed()) << "a second finger is no new press";

    scene.frame({finger(SDL_FINGERUP, {420, 310})});
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
    EXPECT_TRUE(input.pointerHeld()) << "the pointer stays down while a finger is";
    expectNear(input.pointerPosition(), {900, 500});

    scene.frame({finger(SDL_FINGERUP, {900, 500}, kSecondFinger)});
    EXPECT_EQ(phases(), (P{{1, TouchPhase::Ended}}));
    EXPECT_TRUE(input.pointerReleased());

    scene.frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(SdlPointerInput, AFingerDraggingTheStripScrollsItAndPressesNothing) {
    PointerScene scene;
    ASSERT_TRUE(scene.ui.booted());
    const float before = scene.ui.rect("Content").x;
    const Vec2 start = scene.ui.rect("S1").center();
    scene.frame({finger(SDL_FINGERDOWN, start)});
    for (int i = 1; i <= 6; ++i) scene.frame({finger(SDL_FINGERMOTION, start + Vec2{-50, 0} * static_cast<float>(i))});
    scene.frame({finger(SDL_FINGERUP, start + Vec2{-300, 0})});
    scene.frame();
    EXPECT_NEAR(scene.ui.rect("Content").x, before - 300, 1.0f);
    EXPECT_TRUE(scene.calls().empty());
}

SDL_Event mouseAt(Vec2 pixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(pixel.x / 2);
    e.motion.y = static_cast<int>((1080 - pixel.y) / 2);
    return e;
}

SDL_Event wheel(float y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// The turns between two frames add up, a flipped ("natural") one counted the way it was meant, and
// reach the strip under the mouse in one frame, once.
TEST(SdlPointerInput, TheWheelsTurnsSinceTheLastFrameScrollTheStripUnderTheMouseOnce) {
    PointerScene scene;
    ASSERT_TRUE(scene.ui.booted());
    const float before = scene.ui.rect("Content").x;
    scene.frame({mouseAt(scene.ui.rect("S1").center()), wheel(-1), wheel(1, true), wheel(-0.5f)});
    EXPECT_EQ(scene.ui.engine().input().wheel(), (Vec2{0, -2.5f}));
    EXPECT_NEAR(scene.ui.rect("Content").x, before - 300, 0.01f);
    scene.frame();
    EXPECT_EQ(scene.ui.engine().input().wheel(), (Vec2{0, 0}));
    EXPECT_NEAR(scene.ui.rect("Content").x, before - 300, 0.01f);
    EXPECT_TRUE(scene.calls().empty()) << "a turn is not a tap";
}

TEST(SdlPointerInput, LettingGoMidPressReleasesOnceAndTheLateButtonUpIsIgnored) {
    PointerScene scene;
    scene.frame({mouseButton(true, kOnGo)});
    scene.pointer.reset();
    scene.frame();
    EXPECT_TRUE(scene.ui.engine().input().pointerReleased());
    scene.frame({mouseButton(false, kOnGo)});
    scene.frame();
    EXPECT_EQ(scene.calls(), (Names{"Press"})) << "the release at reset is a release over the button";
}

}  // namespace
}  // namespace platform::testing
