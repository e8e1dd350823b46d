// SPDX-License-Identifier: GPL-3.0-or-later
// A scene's pictures are loaded when it loads, from every picture field its components hold (decks
// of cards too, not only what is on screen), shared, and freed when the next scene no longer names
// them; once loaded, drawing needs no file.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "../../platform/store/TemporaryDirectory.h"
#include "SdlTestSupport.h"
#include "backend/sdl/DecodePool.h"
#include "backend/sdl/SdlPainter.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiClasses.h"

namespace platform::testing {
namespace {

// Drives SdlPainter with small JSON scenes on a 64 by 64 software surface, then checks which
// pictures and label textures it holds, at what size, and what pixels come out. A picture scene is
// booted, or asked for with loadScene and stepped, before prepareScene takes in its pictures;
// sizes and pixels are checked after that. Pictures on the first frame are ready when prepareScene
// returns, while the rest go through a DecodePool and are taken in by later paints. The fixtures
// build on one another: one adds pictures far larger than they are shown, another swaps in a pool
// without threads so the test decides when a decode runs.
struct Card {
    static constexpr const char* kRecordName = "Card";
    // The JSON gives an id such as "green" while the member is a pointer, so the binder resolves
    // the id. This binding is also how a picture held in plain data becomes known to the painter.
    static void describe(RecordBinder<Card>& b) { b.field("picture", &Card::picture); }
    const Picture* picture = nullptr;
};

// Holds pictures it does not show yet, as a flashcard deck does.
class Deck : public Component {
public:
    static constexpr const char* kClassName = "Deck";
    // Bound as a list of records, so a picture here sits two levels down, component to card to
    // picture. A search that looked only at a component's own fields would miss it.
    static void bind(ClassBinder<Deck>& b) { b.field("cards", &Deck::cards_); }

private:
    std::vector<Card> cards_;
};

// Both anchors sit at the bottom-left corner, so the offsets are plain distances from it. Size 40
// gives a square from 10 to 50 with its centre at (30, 30), the spot centreOfShown reads; size 300
// runs past the screen but still covers that spot.
std::string imageOf(const std::string& name, const std::string& picture, int size = 40) {
    return R"({"name": ")" + name + R"(", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "offsetMin": [10, 10], "offsetMax": [)" + std::to_string(10 + size) + "," + std::to_string(10 + size) +
           R"(]}, {"class": "Image", "picture": ")" + picture + R"("}]})";
}

// The text in more is pasted straight before the Canvas object, so it must be empty or end with
// its own comma. Several children are joined by the caller, with commas between them and none at
// the end.
std::string canvasScene(const std::string& children, const std::string& more = {}) {
    return R"({"objects": [)" + more + R"({"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [64, 64]}],
        "children": [)" + children + "]}]}";
}

class PainterScenes : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessDrivers();
        for (const char* id : {"red", "green", "blue"}) {
            const auto file = dir_.path() / (std::string(id) + ".png");
            // The first letter of the id picks the one channel set to 255, so "red" becomes (255,
            // 0, 0) and a pixel read back tells which file it came from.
            const bool r = id[0] == 'r', g = id[0] == 'g', b = id[0] == 'b';
            writeSolidPng(file, 8, 8, r ? 255 : 0, g ? 255 : 0, b ? 255 : 0);
            assets_.addPicture({id, file, 8, 8});
        }
        registerUiClasses(registry_);
        registry_.add<Deck>();
        registry_.add<Sketch>();
        // The deck names green and red and the canvas shows red again, so three mentions come to
        // two distinct pictures. Blue is in the catalog but not in this scene.
        library_.addScene("Cards", R"({"objects": [
            {"name": "Deck", "components": [{"class": "Deck", "cards": [{"picture": "green"}, {"picture": "red"}]}]},
            {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [64, 64]}], "children": [)" +
                                       imageOf("Shown", "red") + "]}]}");
        library_.addScene("Other", R"({"objects": [{"name": "Canvas", "components": [
            {"class": "Canvas", "referenceResolution": [64, 64]}], "children": [)" + imageOf("Shown", "blue") + "]}]}");
        engine_ = std::make_unique<Engine>(registry_, assets_, library_, EngineServices{});
        // The same size as the canvases' reference resolution, so one canvas unit is one pixel and
        // a box of 40 is drawn on 40 pixels. The expected texture sizes rest on this.
        engine_->screen().resize(64, 64);
        engine_->log().addSink([this](LogLevel, const std::string& text) { logs_.push_back(text); });
        // RGBA32 lays the bytes out as red, green, blue, alpha on either byte order, which lets
        // the readers below take p[0] to p[3] directly.
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        painter_ = std::make_unique<SdlPainter>(renderer_.get(), assets_, engine_->log(), pool_, surface_->format->format);
    }
    // The painter has to go here, not with the members: GrowingPictures gives it a pool that
    // belongs to the derived class, and derived members are destroyed before the base's painter_
    // would be.
    void TearDown() override { painter_.reset(); }

    // Frames until the pictures not on the first frame are in, as the window's frames take them up.
    void settle() {
        // Decoded pictures are taken up by a paint, so waiting alone would not bring pending()
        // down. The limit of 5000 rounds, each at least a millisecond, turns a decode that never
        // arrives into a failure instead of a hang.
        for (int i = 0; i < 5000 && painter_->pictures().pending() > 0; ++i) {
            painter_->paint(DrawList::build(*engine_), 64, 64, false);
            SDL_Delay(1);
        }
        // A failed ASSERT leaves only this helper; the calling test carries on, so its later size
        // checks may fail as well.
        ASSERT_EQ(painter_->pictures().pending(), 0u);
    }

    Rgba centreOfShown() {
        painter_->paint(DrawList::build(*engine_), 64, 64, true);
        SDL_RenderPresent(renderer_.get());
        // Surface rows run from the top while the scene's y runs from the bottom, hence 64 - 30,
        // which is row 34. Each pixel takes four bytes, and rows are stepped by pitch because they
        // may be padded.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + (64 - 30) * surface_->pitch + 30 * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    TemporaryDirectory dir_;
    ClassRegistry registry_;
    AssetCatalog assets_;
    SceneLibrary library_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> logs_;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{nullptr, SDL_FreeSurface};
    // Members are destroyed in reverse order, so the renderer goes before the surface it draws
    // into, and pool_ outlives the painter that was given it. Keep this order.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_{nullptr, SDL_DestroyRenderer};
    DecodePool pool_;
    std::unique_ptr<SdlPainter> painter_;
};

TEST_F(PainterScenes, LoadsEveryPictureTheSceneNamesOnceAndDrawsWithoutTheFiles) {
    ASSERT_TRUE(engine_->boot({}, "Cards"));
    painter_->prepareScene(*engine_);
    settle();
    EXPECT_EQ(painter_->pictures().size(), 2u) << "red once, though shown and in the deck; green from the deck";

    // Only after settle(): green is not on the first frame, so its file might still be waiting to
    // be read.
    for (const char* id : {"red", "green", "blue"}) std::filesystem::remove(dir_.path() / (std::string(id) + ".png"));
    const Rgba shown = centreOfShown();
    EXPECT_TRUE(shown.r > 230 && shown.g < 30) << shown;
    EXPECT_EQ(painter_->pictures().size(), 2u);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

TEST_F(PainterScenes, FreesThePicturesTheNextSceneNoLongerNames) {
    ASSERT_TRUE(engine_->boot({}, "Cards"));
    painter_->prepareScene(*engine_);
    // There is no settle() before the switch, so green may still be decoding when its scene is
    // left. It must not be counted afterwards: only blue remains.
    engine_->loadScene("Other");
    engine_->step();
    ASSERT_EQ(engine_->activeSceneName(), "Other");
    painter_->prepareScene(*engine_);
    EXPECT_EQ(painter_->pictures().size(), 1u);
    const Rgba shown = centreOfShown();
    EXPECT_TRUE(shown.b > 230 && shown.r < 30) << shown;
}

TEST_F(PainterScenes, APictureWhoseFileIsGoneIsLoggedOnceNamingItAndLeftOut) {
    std::filesystem::remove(dir_.path() / "red.png");
    ASSERT_TRUE(engine_->boot({}, "Cards"));
    painter_->prepareScene(*engine_);
    // The missing picture leaves the background showing, which is white. Green, named by the deck,
    // still has its file, so the single log line expected below concerns red alone.
    EXPECT_TRUE(centreOfShown().white());
    // A second whole paint meets the missing picture again and must not add another log line.
    centreOfShown();
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("'red'"), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find("red.png"), std::string::npos) << logs_[0];
}

class ShrunkPictures : public PainterScenes {
protected:
    void SetUp() override {
        PainterScenes::SetUp();
        writeSolidPng(dir_.path() / "big.png", 400, 400, 255, 0, 0);
        // The address is kept while later tests add more pictures, so this fixture relies on the
        // catalog leaving its entries where they are.
        big_ = &assets_.addPicture({"big", dir_.path() / "big.png", 400, 400});
        writeSolidPng(dir_.path() / "card.png", 400, 200, 0, 255, 0);
        card_ = &assets_.addPicture({"card", dir_.path() / "card.png", 400, 200});
        // Big is on screen at 40 and card is only in the deck, so one scene covers both a picture
        // with a drawn size and one without.
        library_.addScene("Small", canvasScene(imageOf("Shown", "big", 40),
                                               R"({"name": "Deck", "components": [{"class": "Deck", "cards": [{"picture": "card"}]}]},)"));
        library_.addScene("Large", canvasScene(imageOf("Shown", "big", 300)));
        ASSERT_TRUE(engine_->boot({}, "Small"));
        painter_->prepareScene(*engine_);
    }
    Vec2 loaded(const Picture* picture) const { return painter_->pictures().loadedSize(*picture); }

    const Picture* big_ = nullptr;
    const Picture* card_ = nullptr;
};

TEST_F(ShrunkPictures, APictureShownSmallIsKeptAtTheSizeShownAndOneNotShownNoLargerThanTheLargestShown) {
    EXPECT_EQ(loaded(big_), (Vec2{40, 40})) << "the pixels it is drawn on, so it is copied as it is";
    settle();
    // Card is 400 by 200. To cover 40 by 40 its shorter side must reach 40, a scale of 0.2, which
    // makes it 80 by 40.
    EXPECT_EQ(loaded(card_), (Vec2{80, 40})) << "in its own shape, covering the largest size shown, 40";
    const Rgba shown = centreOfShown();
    EXPECT_TRUE(shown.r > 230 && shown.g < 30) << shown;
    EXPECT_EQ(loaded(big_), (Vec2{40, 40})) << "drawn as large as it first showed: kept";
    EXPECT_EQ(painter_->scaledCount(), 0u) << "drawn at its texture's size, it needs no scaled copy";
}

TEST_F(ShrunkPictures, APictureNotShownYetIsFittedWhereOneOfItsOwnSizeShows) {
    writeSolidPng(dir_.path() / "twin.png", 400, 400, 0, 0, 255);
    const Picture* twin = &assets_.addPicture({"twin", dir_.path() / "twin.png", 400, 400});
    writeSolidPng(dir_.path() / "flag.png", 200, 100, 0, 0, 255);
    assets_.addPicture({"flag", dir_.path() / "flag.png", 200, 100});
    // Shown: big (400x400) at 40, flag (200x100) at 60. In the deck: twin (400x400) and card (400x200).
    library_.addScene("Twins", canvasScene(imageOf("Shown", "big", 40) + "," + imageOf("Flag", "flag", 60),
                                           R"({"name": "Deck", "components": [{"class": "Deck", "cards": [
                                               {"picture": "twin"}, {"picture": "card"}]}]},)"));
    engine_->loadScene("Twins");
    engine_->step();
    painter_->prepareScene(*engine_);
    settle();
    EXPECT_EQ(loaded(twin), (Vec2{40, 40})) << "as big, its own size, shows";
    // Flag has card's shape but not its size, so it does not count as a match. Covering 60 by 60
    // takes a scale of 0.3, which turns 400 by 200 into 120 by 60.
    EXPECT_EQ(loaded(card_), (Vec2{120, 60})) << "no picture of its size shows: covering the largest drawn, 60";
}

TEST_F(ShrunkPictures, APictureInABoxOfAnotherShapeIsKeptAtTheSizeItIsDrawn) {
    // The card (2:1) in a 200 x 200 box: kept in its aspect, drawn 200 x 100, not decoded to cover
    // the box; stretched, drawn and decoded 200 x 200.
    for (const bool keepsAspect : {true, false}) {
        SCOPED_TRACE(keepsAspect ? "keeping its aspect" : "stretched");
        const std::string scene = keepsAspect ? "Fitted" : "Stretched";
        library_.addScene(scene, canvasScene(R"({"name": "Shown", "components": [{"class": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [200, 200]},
            {"class": "Image", "picture": "card", "preserveAspect": )" + std::string(keepsAspect ? "true" : "false") + "}]}"));
        engine_->loadScene(scene);
        engine_->step();
        painter_->prepareScene(*engine_);
        // Keeping the aspect, the scale is the smaller of 200/400 and 200/200, so 0.5 and a size
        // of 200 by 100. Stretched, each axis fills the box by itself.
        EXPECT_EQ(loaded(card_), keepsAspect ? (Vec2{200, 100}) : (Vec2{200, 200}));
        centreOfShown();
        EXPECT_EQ(painter_->scaledCount(), 0u) << "copied as it is";
        // If the paint compared the texture with the box, the fitted case would look 100 pixels
        // too short and queue a needless larger decode.
        EXPECT_EQ(painter_->pictures().pending(), 0u) << "not taken for one that grew";
    }
}

TEST_F(ShrunkPictures, APictureNotShownAtFirstIsDrawnAtOnceWhenItShowsLargerAndDecodedAgainLarger) {
    // Card must already have its 80 by 40 texture, or there would be nothing to draw at once when
    // it appears.
    settle();
    auto* shown = engine_->find("Shown");
    shown->get<Image>()->setPicture(card_);
    shown->get<RectTransform>()->setOffsets({0, 0}, {300, 150});
    const Rgba centre = centreOfShown();
    EXPECT_TRUE(centre.g > 230 && centre.r < 30) << centre;
    EXPECT_EQ(loaded(card_), (Vec2{80, 40})) << "drawn from what it had";
    settle();
    // The new decode is a quarter larger than what is drawn: 300 x 1.25 is 375, and 150 x 1.25 is
    // 187.5, rounded up to 188.
    EXPECT_EQ(loaded(card_), (Vec2{375, 188})) << "decoded again, with room to grow on";
}

TEST_F(ShrunkPictures, APictureShownSmallIsDecodedFromTheSmallestReducedCopyThatHoldsIt) {
    // Told apart by colour: the quarter (100x100) holds 40, and 300 needs the picture itself.
    writeSolidPng(dir_.path() / "big@4.png", 100, 100, 0, 0, 255);
    // Green marks the wrong choice in both scenes: at 200 it is larger than 40 needs and too small
    // for 300, so neither colour check below accepts it.
    writeSolidPng(dir_.path() / "big@2.png", 200, 200, 0, 255, 0);
    // SetUp decoded big before the reduced copies existed, and already at 40 by 40. Without a
    // scene in between that does not name it, that red texture could simply be kept.
    engine_->loadScene("Other");
    engine_->step();
    painter_->prepareScene(*engine_);  // big goes
    engine_->loadScene("Small");
    engine_->step();
    painter_->prepareScene(*engine_);
    EXPECT_EQ(loaded(big_), (Vec2{40, 40}));
    const Rgba small = centreOfShown();
    EXPECT_TRUE(small.b > 230 && small.r < 30) << small;
    engine_->loadScene("Large");
    engine_->step();
    painter_->prepareScene(*engine_);
    EXPECT_EQ(loaded(big_), (Vec2{300, 300}));
    const Rgba large = centreOfShown();
    EXPECT_TRUE(large.r > 230 && large.b < 30) << large;
}

TEST_F(ShrunkPictures, ANextSceneThatShowsItLargerLoadsItAgain) {
    engine_->loadScene("Large");
    engine_->step();
    painter_->prepareScene(*engine_);
    EXPECT_EQ(loaded(big_), (Vec2{300, 300}));
}

TEST_F(ShrunkPictures, ANextSceneThatShowsItSmallerLoadsItAgainOnlyWhenItKeepsFarMoreThanThatNeeds) {
    struct Step {
        int shown;
        Vec2 loaded;
        const char* why;
    };
    // The order matters, as each step starts from the texture the one before it left. At 260 the
    // kept 300 by 300 has 90000 pixels against 67600, about 1.33 times as many; at 40 it would
    // have over 56 times as many.
    const Step steps[] = {
        {300, {300, 300}, "larger: decoded again"},
        {260, {300, 300}, "a little smaller: kept, it holds less than one and a half times the pixels"},
        {40, {40, 40}, "far smaller: decoded again, not kept large beside a scaled copy"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        const std::string scene = "Shown" + std::to_string(step.shown);
        library_.addScene(scene, canvasScene(imageOf("Shown", "big", step.shown)));
        engine_->loadScene(scene);
        engine_->step();
        painter_->prepareScene(*engine_);
        EXPECT_EQ(loaded(big_), step.loaded);
        const Rgba shown = centreOfShown();
        EXPECT_TRUE(shown.r > 230 && shown.g < 30) << shown;
    }
}

// A picture that grows after it first showed (a bounce), on a pool with no threads of its own, so
// that nothing is decoded unless the test runs it or a frame waits for it.
class GrowingPictures : public PainterScenes {
protected:
    void SetUp() override {
        PainterScenes::SetUp();
        // Red on the left half, blue on the right: how sharp its edge is tells the texture's size.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> halves(
            SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
        SDL_FillRect(halves.get(), nullptr, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
        const SDL_Rect right{200, 0, 200, 400};
        SDL_FillRect(halves.get(), &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(halves.get(), (dir_.path() / "halves.png").c_str()), 0);
        halves_ = &assets_.addPicture({"halves", dir_.path() / "halves.png", 400, 400});
        library_.addScene("Growing", canvasScene(imageOf("Shown", "halves", 20)));
        // Replaced before the scene is booted and prepared, so no decode of this scene reaches the
        // base fixture's pool.
        painter_ = std::make_unique<SdlPainter>(renderer_.get(), assets_, engine_->log(), quiet_, surface_->format->format);
        ASSERT_TRUE(engine_->boot({}, "Growing"));
        painter_->prepareScene(*engine_);
        ASSERT_EQ(painter_->pictures().loadedSize(*halves_), (Vec2{20, 20}));
        // A whole frame is painted first, so the later partial paints have an earlier frame to
        // differ from.
        painter_->paint(DrawList::build(*engine_), 64, 64, true);
    }
    // Moves the square from 10..30 to 0..60, which puts the red and blue edge, halfway across, at
    // x = 30.
    void grow() { engine_->find("Shown")->get<RectTransform>()->setOffsets({0, 0}, {60, 60}); }
    Rgba at(int x, int yFromBottom) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + (63 - yFromBottom) * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    std::vector<Rgba> row() const {
        std::vector<Rgba> out;
        for (int x = 0; x < 64; ++x) out.push_back(at(x, 30));
        return out;
    }
    // Walks b by a's length, so b must be at least as long. Both come from row(), which gives 64
    // pixels, and the match is exact, with no tolerance.
    static bool same(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
        return true;
    }

    DecodePool quiet_{0};
    const Picture* halves_ = nullptr;
};

TEST_F(GrowingPictures, IsDrawnAtOnceFromItsTextureAndRepaintedSharpWhenTheLargerOneIsIn) {
    grow();
    EXPECT_FALSE(painter_->paint(DrawList::build(*engine_), 64, 64, false).empty());
    EXPECT_EQ(painter_->pictures().loadedSize(*halves_), (Vec2{20, 20})) << "the frame did not wait for a decode";
    EXPECT_EQ(painter_->pictures().pending(), 1u);
    // SDL may hold draw calls back in a batch; flushing puts them on the surface before row()
    // reads its bytes.
    SDL_RenderFlush(renderer_.get());
    const auto soft = row();

    // Runs the decode on this thread. The finished picture is still not in use until the next
    // paint takes it up.
    ASSERT_TRUE(quiet_.runOne()) << "the larger decode was queued";
    const auto painted = painter_->paint(DrawList::build(*engine_), 64, 64, false);
    // The same quarter of spare room as elsewhere: 60 x 1.25 is 75.
    EXPECT_EQ(painter_->pictures().loadedSize(*halves_), (Vec2{75, 75}));
    EXPECT_FALSE(painted.empty()) << "the same frame, but its picture changed: painted again";
    SDL_RenderFlush(renderer_.get());
    const auto inParts = row();
    // Repaints everything over the partial result, giving a reference that shows up any area the
    // partial paint left stale.
    painter_->paint(DrawList::build(*engine_), 64, 64, true);
    SDL_RenderFlush(renderer_.get());
    EXPECT_TRUE(same(inParts, row())) << "painted again where it changed, as painting it whole does";
    // At 60 wide, each texel of the 20 pixel texture covers three pixels, so the edge cannot be as
    // crisp as from the 75 pixel one.
    EXPECT_FALSE(same(soft, inParts)) << "the edge drawn from the small texture is softer";
    // The edge falls at x = 30: two pixels either side of it are their own colour only when sharp.
    EXPECT_TRUE(at(28, 30).r > 230 && at(28, 30).b < 25) << at(28, 30);
    EXPECT_TRUE(at(31, 30).b > 230 && at(31, 30).r < 25) << at(31, 30);
}

TEST_F(GrowingPictures, OneWhoseFileWentIsDrawnAsItIsAndLoggedOnce) {
    std::filesystem::remove(dir_.path() / "halves.png");
    grow();
    for (int i = 0; i < 5; ++i) {
        painter_->paint(DrawList::build(*engine_), 64, 64, true);  // drawn every time
        // Empties the queue after each frame, so a repeated request would be run, fail and add to
        // the log instead of sitting unseen.
        while (quiet_.runOne()) {
        }
    }
    EXPECT_EQ(painter_->pictures().pending(), 0u) << "not asked for again";
    EXPECT_EQ(painter_->pictures().loadedSize(*halves_), (Vec2{20, 20}));
    // Both points lie 20 pixels from the edge at x = 30, where the stretched small texture still
    // has its plain colours.
    EXPECT_TRUE(at(10, 30).r > 230 && at(50, 30).b > 230) << "still drawn: " << at(10, 30) << at(50, 30);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("halves.png"), std::string::npos) << logs_[0];
}

TEST_F(PainterScenes, ANewSceneKeepsOnlyTheLabelsItsFirstFrameShows) {
    const auto label = [](const char* text, float y) {
        return DrawText{text, "ui", 12, {0, 0, 0, 1}, {0, y, 64, 20}, TextAlign::Center, {}};
    };
    library_.addScene("Before", R"({"objects": [{"name": "Pen", "components": [{"class": "Sketch"}]}]})");
    library_.addScene("After", R"({"objects": [{"name": "Pen", "components": [{"class": "Sketch"}]}]})");
    ASSERT_TRUE(engine_->boot({}, "Before"));
    engine_->find("Pen")->get<Sketch>()->items = {label("One", 0), label("Two", 30)};
    painter_->paint(DrawList::build(*engine_), 64, 64, true);
    ASSERT_EQ(painter_->texts().size(), 2u);

    engine_->loadScene("After");
    engine_->step();
    // Set before prepareScene, which decides from the new scene's own content which labels stay.
    // "Two" has the same text, style and place as before, so its texture can be reused.
    engine_->find("Pen")->get<Sketch>()->items = {label("Two", 30), label("Three", 0)};
    painter_->prepareScene(*engine_);
    EXPECT_EQ(painter_->texts().size(), 1u) << "'One' went before the new scene drew; 'Two' stays for it";
    painter_->paint(DrawList::build(*engine_), 64, 64, false);
    // "Three" gets its texture only when it is first painted, which brings the count back to two.
    EXPECT_EQ(painter_->texts().size(), 2u);
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

TEST_F(PainterScenes, ALabelThatChangesEveryFrameKeepsOnlyAFewTexturesAndTheOnesOnScreen) {
    library_.addScene("Counter", R"({"objects": [{"name": "Pen", "components": [{"class": "Sketch"}]}]})");
    ASSERT_TRUE(engine_->boot({}, "Counter"));
    auto& items = engine_->find("Pen")->get<Sketch>()->items;
    const DrawText title{"Count", "ui", 12, {0, 0, 0, 1}, {0, 40, 64, 20}, TextAlign::Center, {}};
    // Each frame brings one string not seen before, so without any eviction the count would reach
    // 2001, the title included.
    for (int i = 0; i < 2000; ++i) {
        items = {title, DrawText{std::to_string(i), "ui", 12, {0, 0, 0, 1}, {0, 0, 64, 20}, TextAlign::Center, {}}};
        painter_->paint(DrawList::build(*engine_), 64, 64, false);
    }
    EXPECT_LE(painter_->texts().size(), 300u);
    // The title and the last number are both on the final frame, so trimming old textures must not
    // go below these two.
    EXPECT_GE(painter_->texts().size(), 2u);
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

}  // namespace
}  // namespace platform::testing
