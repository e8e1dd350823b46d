// SPDX-License-Identifier: GPL-3.0-or-later
// Finger strokes: a press begins a stroke named by its number, moves of more than a tenth of a world
// unit grow it, interface elements that take hits keep strokes off them unless they carry
// MouseUIClickThrough, colours apply to the strokes begun after them, and undo and reset take
// strokes back newest first.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DrawingScene.h"
#include "drawing/LineDrawer.h"
#include "platform/render/Camera.h"

namespace pipit::testing {
namespace {

using platform::Vec2;
using Points = std::vector<std::pair<float, float>>;

// The colour a stroke takes when no colour operation has been called. It holds the same numbers as
// the Yellow row of the colour table below.
constexpr float kYellow[4] = {1, 0.92156863f, 0.015686275f, 1};

// Where the pointer lands, in world units, for the points a test names by their pixels.
std::pair<float, float> world(Vec2 pixel) { return {(pixel.x - 512) / 320, (pixel.y - 512) / 320}; }

// Points as the camera converts them, to within a millionth of a world unit.
void expectPoints(const Points& actual, const Points& expected) {
    // The ASSERT leaves only this helper when the counts differ, which keeps the loop from
    // indexing past the shorter list. The calling test goes on with its remaining checks.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << "point " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << "point " << i;
    }
}

// Compares a colour read from a component's JSON with four floats. Taking the array by reference
// fixes its length at four in the type, and the size check comes first so that indexing the JSON
// array stays in range.
void expectColour(const nlohmann::json& colour, const float (&rgba)[4], const std::string& what) {
    ASSERT_EQ(colour.size(), 4u) << what;
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(colour[i].get<float>(), rgba[i]) << what << " component " << i;
}

// Adds nothing to DrawingTest. It gives these tests their own suite name and the parameterised
// fixtures below a common base.
class LineDrawerTest : public DrawingTest {};

TEST_F(LineDrawerTest, ATapLeavesAStrokeOfTwoEqualPointsInTheStartColour) {
    auto& h = drawing();
    const Vec2 tap = px(0.25f, -0.5f);
    // A press and release with no moves between. The press alone supplies both points, so
    // throughout these tests a stroke's point count is two plus the moves that were kept.
    stroke(tap, {});
    EXPECT_EQ(strokes(), std::vector<std::string>{"Line1"});
    expectPoints(points("Line1"), (Points{{0.25f, -0.5f}, {0.25f, -0.5f}}));
    const auto d = drawer();
    EXPECT_EQ(d["lineCount"], 1);
    EXPECT_EQ(d["lineToKill"], "Line1");
    EXPECT_EQ(d["currentLine"], "Line1");
    // Whole JSON values can be compared exactly here because 0.25 and -0.5 have exact binary
    // forms. Most other pixel positions do not, and go through expectPoints with its tolerance.
    EXPECT_EQ(d["fingerPositions"], nlohmann::json::parse("[[0.25, -0.5], [0.25, -0.5]]"));
    EXPECT_FALSE(d["faultyLineStart"].get<bool>());
    const auto line = h.inspect("LineRenderer", "Line1");
    expectColour(line["startColor"], kYellow, "start colour");
    expectColour(line["endColor"], kYellow, "end colour");
    expectColour(h.inspect("LineController", "Line1")["newColor"], kYellow, "newColor");
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

// ---- How far the finger must move ----------------------------------------------------------------

struct SpacingCase {
    const char* name;
    std::vector<float> moves;  // pixels right of the press at the centre; 32 pixels are 0.1 world units
    std::vector<float> added;  // the pixels of the points the stroke gained
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the bytes of the struct.
void PrintTo(const SpacingCase& c, std::ostream* out) { *out << c.name; }

class LineDrawerSpacing : public LineDrawerTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(LineDrawerSpacing, APointJoinsOnlyWhenTheFingerIsMoreThanATenthFromTheLastPoint) {
    drawing();
    std::vector<Vec2> through;
    // Moves run along one horizontal line, so the distance between two points is simply the
    // difference of their pixel offsets.
    for (float dx : GetParam().moves) through.push_back({512 + dx, 512});
    stroke({512, 512}, through);
    // The press at the centre accounts for the first two points; only what follows depends on the
    // case.
    Points expected{{0, 0}, {0, 0}};
    for (float dx : GetParam().added) expected.push_back(world({512 + dx, 512}));
    expectPoints(points("Line1"), expected);
    // The drawer keeps its own list of finger positions beside the points of the line it draws,
    // and the two must grow together.
    EXPECT_EQ(drawer()["fingerPositions"].size(), expected.size());
}

// The spacing cases rest on the screen measuring 32 pixels as exactly a tenth, so the boundary is
// the one a finger meets.
TEST_F(LineDrawerTest, ThirtyTwoPixelsAreExactlyATenthOfAWorldUnitOnThisScreen) {
    auto& h = drawing();
    const auto* camera = platform::Camera::findMain(h.engine());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->screenToWorld({512, 512}, 0).x, 0.0f);
    // 544 is 32 pixels right of the centre, and 32 / 320 must come out as the very float 0.1f. One
    // rounding step higher and the ExactlyATenth case would gain a point.
    EXPECT_EQ(camera->screenToWorld({544, 512}, 0).x, 0.1f);
    EXPECT_FALSE(LineDrawer::farEnough({0, 0}, {0.1f, 0}));
    // nextafter gives the smallest float above 0.1f, so this line and the one before pin the
    // comparison as strictly greater, with no margin.
    EXPECT_TRUE(LineDrawer::farEnough({0, 0}, {std::nextafter(0.1f, 1.0f), 0}));
}

// Distance is measured from the last point kept, not from the last move. With moves 20, 40, 60 and
// 73, 20 is too near 0, 40 is kept, 60 is only 20 from 40 and is dropped, and 73 is 33 from 40 and
// is kept. Measured move to move, no step there exceeds 20 and nothing would be added.
INSTANTIATE_TEST_SUITE_P(
    Moves, LineDrawerSpacing,
    ::testing::Values(SpacingCase{"HalfATenth", {16}, {}},
                      SpacingCase{"ExactlyATenth", {32}, {}},
                      SpacingCase{"JustOverATenth", {33}, {33}},
                      SpacingCase{"ShortMovesCountFromTheLastPointKept", {20, 40, 60, 73}, {40, 73}},
                      SpacingCase{"ComingBackToTheLastPointAddsNothing", {40, 41, 40}, {40}},
                      SpacingCase{"ResumesAfterAPause", {40, 40, 40, 80}, {40, 80}}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

// ---- Interface elements --------------------------------------------------------------------------

struct ElementCase {
    const char* name;
    Vec2 point;
};

void PrintTo(const ElementCase& c, std::ostream* out) { *out << c.name; }

// Elements that take pointer hits: a button, a picture, a label.
const auto kBlockers = ::testing::Values(ElementCase{"Button", {100, 100}}, ElementCase{"Picture", {100, 920}},
                                         ElementCase{"Label", {920, 100}});
// Elements strokes pass over: one marked MouseUIClickThrough, one that takes no hits.
const auto kPassable = ::testing::Values(ElementCase{"ClickThroughTemplate", {700, 700}},
                                         ElementCase{"PictureTakingNoHits", {920, 920}});
// Shared by both element suites. GoogleTest needs each name to be unique within its suite and free
// of spaces, so the case names are single words.
const auto kName = [](const ::testing::TestParamInfo<ElementCase>& info) { return std::string(info.param.name); };

class LineDrawerBlocker : public LineDrawerTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(LineDrawerBlocker, APressOnItDrawsNothingEvenWhenTheFingerSlidesOntoThePage) {
    drawing();
    // The slide covers 112 pixels of open page, far more than the spacing rule asks, so the
    // missing stroke is due to the press and not to short moves.
    stroke(GetParam().point, {{512, 512}, {480, 512}, {440, 512}, {400, 512}});
    EXPECT_TRUE(strokes().empty());
    const auto d = drawer();
    EXPECT_EQ(d["lineCount"], 0);
    // lineToKill is "Line" followed by the current count. At zero it reads Line0, a name no stroke
    // bears, since numbering starts at one.
    EXPECT_EQ(d["lineToKill"], "Line0");
    EXPECT_TRUE(d["fingerPositions"].empty());
    EXPECT_TRUE(d["faultyLineStart"].get<bool>()) << "only the next press on the page clears it";
}

TEST_P(LineDrawerBlocker, AStrokeThatRunsOntoItStopsThereAndDoesNotResume) {
    drawing();
    // 450 is 62 pixels from the press and is kept. The points after the element are also far
    // enough apart to be kept, so their absence shows that the stroke ended at the element rather
    // than skipping over it.
    stroke({512, 300}, {{450, 300}, GetParam().point, {400, 300}, {300, 300}, {512, 600}});
    expectPoints(points("Line1"), (Points{world({512, 300}), world({512, 300}), world({450, 300})}));
    EXPECT_EQ(drawer()["lineCount"], 1);
}

TEST_P(LineDrawerBlocker, HoveringOverItRaisesTheFlagAndAPressOnThePageClearsIt) {
    auto& h = drawing();
    // The pointer moves with no press, so the flag follows what lies under the pointer even while
    // nothing is being drawn.
    h.move(GetParam().point);
    EXPECT_TRUE(drawer()["faultyLineStart"].get<bool>());
    // The press clears the flag before the move is handled. Were it still set, the move of 88
    // pixels would add no third point.
    stroke({512, 512}, {{600, 512}});
    EXPECT_FALSE(drawer()["faultyLineStart"].get<bool>());
    EXPECT_EQ(points("Line1").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(TakesHits, LineDrawerBlocker, kBlockers, kName);

class LineDrawerPassable : public LineDrawerTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(LineDrawerPassable, APressOnItDrawsAndTheStrokeRunsOnOffIt) {
    drawing();
    const Vec2 start = GetParam().point;
    const Vec2 off{512, 512};
    // The first move goes 40 pixels along both axes, about 57 in a straight line, so it clears the
    // 32 pixel spacing while staying near the element.
    stroke(start, {{start.x - 40, start.y - 40}, off});
    expectPoints(points("Line1"), (Points{world(start), world(start), world({start.x - 40, start.y - 40}), world(off)}));
}

TEST_P(LineDrawerPassable, AStrokeFromThePageRunsOverIt) {
    drawing();
    stroke({512, 512}, {GetParam().point, {512, 400}});
    expectPoints(points("Line1"), (Points{{0, 0}, {0, 0}, world(GetParam().point), world({512, 400})}));
}

INSTANTIATE_TEST_SUITE_P(LetsStrokesThrough, LineDrawerPassable, kPassable, kName);

// ---- Taking strokes back -------------------------------------------------------------------------

TEST_F(LineDrawerTest, ThreeStrokesAndFourUndosTakeThemBackNewestFirstAndTheFourthDoesNothing) {
    auto& h = drawing();
    stroke({400, 400}, {{440, 440}});
    stroke({500, 400}, {{540, 440}});
    stroke({600, 400}, {{640, 440}});
    ASSERT_EQ(strokes(), (std::vector<std::string>{"Line1", "Line2", "Line3"}));
    struct After {
        int32_t lineCount;
        const char* lineToKill;
        std::vector<std::string> left;
    };
    // What the drawer must report after each undo. The last row repeats the one before it, because
    // an undo at zero must neither take the count below zero nor change the name.
    const std::vector<After> afterEach{{2, "Line2", {"Line1", "Line2"}},
                                       {1, "Line1", {"Line1"}},
                                       {0, "Line0", {}},
                                       {0, "Line0", {}}};
    for (size_t i = 0; i < afterEach.size(); ++i) {
        // The same checks run four times, so the trace tells which undo a failure belongs to.
        SCOPED_TRACE("undo " + std::to_string(i + 1));
        h.call("LineDrawer", "Undo", std::nullopt);
        h.frames(1);
        EXPECT_EQ(drawer()["lineCount"], afterEach[i].lineCount);
        EXPECT_EQ(drawer()["lineToKill"], afterEach[i].lineToKill);
        EXPECT_EQ(strokes(), afterEach[i].left);
    }
    // Three names for four undos: the last one destroyed nothing.
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"Line3", "Line2", "Line1"}));
}

TEST_F(LineDrawerTest, UndoThatFindsNoStrokeLowersTheCountAndGoesOn) {
    auto& h = drawing();
    stroke({400, 400}, {{440, 440}});
    stroke({500, 400}, {{540, 440}});
    // The stroke goes while the drawer still counts two, so the next undo looks for a Line2 that
    // is not there. The dereference relies on the second stroke having been drawn.
    h.engine().destroy(*h.engine().find("Line2"));  // gone by other means
    h.call("LineDrawer", "Undo", std::nullopt);
    auto d = drawer();
    // The miss uses up one undo: the count drops from 2 to 1 and Line1 stays. The next undo then
    // finds Line1 by its name.
    EXPECT_EQ(d["lineCount"], 1);
    EXPECT_EQ(d["lineToKill"], "Line1");
    EXPECT_TRUE(d["lineKill"].is_null());
    EXPECT_EQ(strokes(), std::vector<std::string>{"Line1"});
    h.call("LineDrawer", "Undo", std::nullopt);
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(drawer()["lineCount"], 0);
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

TEST_F(LineDrawerTest, AStrokeTakenBackWhileTheFingerIsDownGrowsNoMore) {
    auto& h = drawing();
    h.press({400, 400});
    h.move({440, 440});
    // The undo comes between press and release, so the two moves after it reach a drawer whose
    // current stroke no longer exists. Each is 40 pixels on both axes, long enough to be added
    // otherwise.
    h.call("LineDrawer", "Undo", std::nullopt);
    h.move({480, 480});
    h.move({520, 520});
    h.release();
    EXPECT_TRUE(strokes().empty());
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
    stroke({600, 600}, {{640, 640}});
    // The undo brought the count back to zero, so the number is used again. The three points show
    // that nothing of the abandoned stroke was carried over.
    EXPECT_EQ(strokes(), std::vector<std::string>{"Line1"});
    EXPECT_EQ(points("Line1").size(), 3u);
}

TEST_F(LineDrawerTest, ResetTakesEveryStrokeAndTheNextIsLineOneAgain) {
    auto& h = drawing();
    for (float x : {300.0f, 400.0f, 500.0f}) stroke({x, 400}, {{x + 40, 440}});
    h.call("LineDrawer", "Reset", std::nullopt);
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(drawer()["lineCount"], 0);
    EXPECT_EQ(drawer()["lineToKill"], "Line0");
    // Reset destroys in the same order as repeated undos, from the highest number down.
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"Line3", "Line2", "Line1"}));
    stroke({512, 512}, {});
    EXPECT_EQ(strokes(), std::vector<std::string>{"Line1"});
    EXPECT_EQ(drawer()["lineToKill"], "Line1");
}

// ---- Colours -------------------------------------------------------------------------------------

struct ColourCase {
    const char* operation;
    float rgba[4];
    // Differs from the operation in each row, so a call that changed nothing would be noticed.
    // Yellow starts from Red because the other rows start from Yellow.
    const char* before;  // the colour of the stroke drawn first
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.operation; }

class LineDrawerColour : public LineDrawerTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(LineDrawerColour, AppliesToStrokesBegunAfterItAndLeavesDrawnOnesAlone) {
    auto& h = drawing();
    const ColourCase& c = GetParam();
    h.call("LineDrawer", c.before, std::nullopt);
    // Kept as the drawer reports it, so that the first stroke can be compared with it after the
    // drawer's own colour has changed.
    const auto beforeColour = drawer()["lineColor"];
    stroke({400, 400}, {{440, 440}});
    h.call("LineDrawer", c.operation, std::nullopt);
    expectColour(drawer()["lineColor"], c.rgba, "lineColor");
    stroke({600, 400}, {{640, 440}});
    EXPECT_EQ(h.inspect("LineRenderer", "Line1")["startColor"], beforeColour);
    EXPECT_EQ(h.inspect("LineRenderer", "Line1")["endColor"], beforeColour);
    expectColour(h.inspect("LineRenderer", "Line2")["startColor"], c.rgba, "new stroke's start");
    expectColour(h.inspect("LineRenderer", "Line2")["endColor"], c.rgba, "new stroke's end");
    expectColour(h.inspect("LineController", "Line2")["newColor"], c.rgba, "new stroke's newColor");
}

INSTANTIATE_TEST_SUITE_P(Buttons, LineDrawerColour,
                         ::testing::Values(ColourCase{"Yellow", {1, 0.92156863f, 0.015686275f, 1}, "Red"},
                                           ColourCase{"Black", {0, 0, 0, 1}, "Yellow"},
                                           ColourCase{"Red", {1, 0, 0, 1}, "Yellow"},
                                           ColourCase{"Blue", {0, 0, 1, 1}, "Yellow"},
                                           ColourCase{"Green", {0, 1, 0, 1}, "Yellow"},
                                           ColourCase{"Magenta", {1, 0, 1, 1}, "Yellow"}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.operation); });

// ---- Screens that start oddly --------------------------------------------------------------------

TEST_F(LineDrawerTest, AFingerAlreadyDownWhenTheScreenStartsDrawsNothingUntilPressedAgain) {
    auto& h = harness({{"Before", R"({"objects": []})"}, {"Drawing", drawingScene()}});
    h.start("Before");
    // The press happens in a scene without a drawer, so the drawer that starts with the next scene
    // sees moves of a held finger but not the press that began them.
    h.press({300, 300});
    h.load("Drawing");
    ASSERT_EQ(h.engine().activeSceneName(), "Drawing");
    for (float x : {340.0f, 400.0f, 460.0f, 520.0f}) h.move({x, 300});
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(drawer()["lineCount"], 0);
    // The held finger must be lifted first, since only a new press begins a stroke.
    h.release();
    stroke({600, 600}, {{650, 600}});
    EXPECT_EQ(strokes(), std::vector<std::string>{"Line1"});
    EXPECT_EQ(points("Line1").size(), 3u);
    EXPECT_TRUE(loggedErrors().empty()) << loggedErrors().front();
}

TEST_F(LineDrawerTest, AStrokeTemplateWithoutALineIsReportedAndDrawsNothing) {
    auto& h = harness({{"Drawing", drawingScene("Blank")}});
    // A template with the controller but no LineRenderer. It is registered before the scene
    // starts, under the name passed to drawingScene.
    h.scenes().addPrefab("Blank", R"({"name": "Blank", "components": [{"class": "LineController"}]})");
    h.start("Drawing");
    stroke({512, 512}, {{600, 512}, {700, 512}});
    ASSERT_FALSE(loggedErrors().empty());
    EXPECT_NE(loggedErrors().front().find("'Blank' has no LineRenderer"), std::string::npos) << loggedErrors().front();
    // The failed press still counts as a stroke, though no finger position is recorded for it.
    EXPECT_EQ(drawer()["lineCount"], 1);
    EXPECT_TRUE(drawer()["fingerPositions"].empty());
}

TEST_F(LineDrawerTest, AScreenWithoutAMainCameraIsReportedAndDrawsNothing) {
    auto scene = nlohmann::json::parse(drawingScene());
    // Relies on the camera being the first object drawingScene writes. If that order changes, this
    // removes something else and the test no longer covers a missing camera.
    scene["objects"].erase(0);  // the camera
    auto& h = harness({{"Drawing", scene.dump()}});
    h.start("Drawing");
    stroke({512, 512}, {{600, 512}});
    ASSERT_FALSE(loggedErrors().empty());
    EXPECT_NE(loggedErrors().front().find("no main camera"), std::string::npos) << loggedErrors().front();
    EXPECT_TRUE(drawer()["fingerPositions"].empty());
}

}  // namespace
}  // namespace pipit::testing
