// SPDX-License-Identifier: GPL-3.0-or-later
// The card of a topic screen: the picture's box and the name pill under it stand apart (a picture
// that fills its box, like the two panels of an opposite, is not covered by the pill), and both
// lie within the card, at the window sizes a family uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TopicScreenHarness.h"
#include "platform/ui/UiSystem.h"

namespace pipit::testing {
namespace {

struct Screen {
    int width;
    int height;
};

class TopicCardLayoutTest : public AppHarnessTest {};

TEST_F(TopicCardLayoutTest, ThePictureAndTheNamePillStandApartInsideTheCard) {
    ASSERT_FALSE(generatedTopicScenes().empty()) << "tools/scenes/build_topic_scenes.py failed";
    for (const Screen s : {Screen{1280, 720}, Screen{1920, 1080}, Screen{1024, 768}}) {
        for (const char* scene : {"Opposites", "Vehicles"}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
            std::filesystem::remove(prefsFile_);
            auto options = appHarnessOptions(prefsFile_);
            options.screenWidth = s.width;
            options.screenHeight = s.height;
            h_ = std::make_unique<platform::Harness>(registry_, options);
            h_->scenes().addSceneDir(generatedTopicScenes());
            h_->start(scene);
            h_->wait(0.1);
            auto rectOf = [&](const char* name) {
                auto* object = h_->engine().find(name);
                EXPECT_NE(object, nullptr) << name;
                return object ? h_->ui().screenRectOf(*object) : platform::Rect{};
            };
            const auto picture = rectOf("ObjectImage"), pill = rectOf("NameBanner"), card = rectOf("Card");
            const float gap = std::max(pill.y - (picture.y + picture.height), picture.y - (pill.y + pill.height));
            EXPECT_GT(gap, 0.01f * s.height) << "the pill meets the picture";
            for (const auto& r : {picture, pill})
                EXPECT_TRUE(r.x >= card.x && r.y >= card.y && r.x + r.width <= card.x + card.width &&
                            r.y + r.height <= card.y + card.height);
        }
    }
}

}  // namespace
}  // namespace pipit::testing
