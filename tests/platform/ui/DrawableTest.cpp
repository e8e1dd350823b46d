// SPDX-License-Identifier: GPL-3.0-or-later
// Images and labels: what they put in the frame's draw list, and what they trace when code changes them.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/core/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

// A card scene with a turned, tinted image and a label feeds two tests: one builds the draw list
// and compares each item with the scene's layout, the other changes the components from code and
// reads the traced events back. A third test loads small scenes of its own, each with one bad
// field, and expects the load to fail. ObjectImage comes before ObjectName in the hierarchy, and
// the tests rely on that order when they index the draw list.
constexpr const char* kCardScene = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "ObjectImage", "rotation": [0, 0, 30],
     "components": [{"class": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                     "offsetMin": [-300, -300], "offsetMax": [300, 300]},
                    {"class": "Image", "picture": "cards/apple", "color": [1, 0.5, 0.5, 1], "preserveAspect": true}],
     "children": [
       {"name": "Hidden", "active": false, "components": [{"class": "Image"}]}
     ]},
    {"name": "ObjectName",
     "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMax": [0, 150]},
                    {"class": "Text", "text": "Apple", "fontSize": 60, "alignment": "left"}]}
  ]}
]})";

// A 1280x720 screen gives a canvas scale of 2/3, so the expected sizes are the authored ones times
// 2/3: image 600 to 400, font 60 to 40, label height 150 to 100.
TEST(Drawables, DrawAtTheirScreenRectsScaledByTheCanvas) {
    UiScene scene(kCardScene, 1280, 720);
    ASSERT_TRUE(scene.booted()) << (scene.errors().empty() ? "" : scene.errors().front());
    const auto list = DrawList::build(scene.engine());
    ASSERT_EQ(list.items().size(), 2u);  // the inactive child draws nothing

    // std::get throws if the item holds another type, so this also checks that the image is drawn
    // first and the label second.
    const auto& picture = std::get<DrawPicture>(list.items()[0]);
    ASSERT_NE(picture.picture, nullptr);
    EXPECT_EQ(picture.picture->id, "cards/apple");
    // The rectangle is the box before turning; the 30 degrees travel separately in the rotation
    // field.
    EXPECT_EQ(picture.rect, scene.rect("ObjectImage"));
    EXPECT_NEAR(picture.rect.width, 400, 0.01f);  // 600 canvas units at 2/3
    EXPECT_FLOAT_EQ(picture.rotation, 30);
    EXPECT_EQ(picture.tint, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(picture.preserveAspect);

    const auto& text = std::get<DrawText>(list.items()[1]);
    EXPECT_EQ(text.text, "Apple");
    // The scene names no font for the label, so this is the default.
    EXPECT_EQ(text.font, "ui");
    EXPECT_NEAR(text.size, 40, 0.01f);
    EXPECT_NEAR(text.rect.height, 100, 0.01f);
    EXPECT_EQ(text.align, TextAlign::Left);
}

// Two image events and one text event are expected, exactly one per setter call below, so loading
// the scene must not add any of its own.
TEST(Drawables, CodeChangesAreTraced) {
    UiScene scene(kCardScene);
    ASSERT_TRUE(scene.booted());
    auto* image = scene.object("ObjectImage").get<Image>();
    image->setPicture(nullptr);
    image->setPicture(scene.engine().assets().picture("cards/apple"));
    scene.object("ObjectName").get<Text>()->setText("Pear");

    const auto images = scene.events("image");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]["obj"], "ObjectImage");
    EXPECT_TRUE(images[0]["picture"].is_null());
    EXPECT_EQ(images[1]["picture"], "cards/apple");
    const auto texts = scene.events("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]["obj"], "ObjectName");
    EXPECT_EQ(texts[0]["value"], "Pear");
    // The draw list is built after the change, and must carry the new text without a frame being
    // run in between.
    EXPECT_EQ(std::get<DrawText>(DrawList::build(scene.engine()).items()[1]).text, "Pear");
}

// One component as JSON, and a part of the message that its bad field must cause.
struct BadField {
    const char* component;
    const char* expected;
};

TEST(Drawables, BadFieldsStopTheLoadNamingTheField) {
    const BadField cases[] = {
        {R"({"class": "Text", "alignment": "middle"})", "alignment 'middle' is not left, center or right"},
        {R"({"class": "Text", "font": "comic"})", "no font 'comic' in the assets"},
        {R"({"class": "Image", "picture": "cards/pear"})", "Image.picture: no picture 'cards/pear'"},
        {R"({"class": "RectTransform", "anchorMin": [0.6, 0], "anchorMax": [0.4, 1]})", "anchorMin must not exceed anchorMax"},
        {R"({"class": "RectTransform", "anchorMax": [1.5, 1]})", "anchors must lie within 0..1"},
    };
    for (const auto& c : cases) {
        // The component is wrapped in a single object named Label, whose quoted name the error
        // must contain along with the field's complaint.
        UiScene scene(std::string(R"({"objects": [{"name": "Label", "components": [)") + c.component + "]}]}");
        EXPECT_FALSE(scene.booted()) << c.component;
        ASSERT_FALSE(scene.errors().empty()) << c.component;
        EXPECT_NE(scene.errors().front().find("'Label'"), std::string::npos) << scene.errors().front();
        EXPECT_NE(scene.errors().front().find(c.expected), std::string::npos) << scene.errors().front();
    }
}

}  // namespace
}  // namespace platform::testing
