// SPDX-License-Identifier: GPL-3.0-or-later
// A session that began without a sound card: the main menu's notice says so while the sound goes
// nowhere, and when a device appears the voices move to it with their settings, the notice goes,
// and what plays next is heard there; if the device goes, the notice comes back.
#include "backend/common/SwitchableAudioDevice.h"

#include <gtest/gtest.h>

#include "backend/common/HeadlessAudioDevice.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/input/Input.h"
#include "platform/media/MediaClasses.h"
#include "platform/sound/AudioSource.h"
#include "shell/NoSoundNotice.h"

namespace platform {
namespace {

class SilentStart : public ::testing::Test {
protected:
    SilentStart() {
        registerMediaClasses(registry_);
        registry_.add<pipit::NoSoundNotice>();
        assets_.addClip({"voice/hello", "hello.ogg", 1.0});
        library_.addScene("Menu", R"({"objects": [
            {"name": "Notice", "components": [{"class": "NoSoundNotice", "notice": "Badge"}]},
            {"name": "Badge", "active": false},
            {"name": "Speaker", "components": [
              {"class": "AudioSource", "clip": "voice/hello", "volume": 0.5, "pitch": 2, "loop": true}]}]})");
        EngineServices services;
        services.audio = &sound_;
        services.input = &input_;
        engine_ = std::make_unique<Engine>(registry_, assets_, library_, services);
        EXPECT_TRUE(engine_->boot({}, "Menu"));
    }
    ~SilentStart() override { engine_.reset(); }

    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * Engine::kFrameRate); ++i) engine_->step();
    }
    bool noticeShown() {
        for (auto* object : engine_->objects())
            if (object->name() == "Badge") return object->activeSelf();
        ADD_FAILURE() << "no Badge";
        return false;
    }
    AudioSource& speaker() { return *engine_->find("Speaker")->get<AudioSource>(); }

    HeadlessAudioDevice silent_, card_;
    SwitchableAudioDevice sound_{silent_, false};
    ClassRegistry registry_;
    AssetCatalog assets_;
    SceneLibrary library_;
    Input input_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SilentStart, TheNoticeShowsUntilADeviceAppearsAndTheVoicesMoveToItWithTheirSettings) {
    seconds(0.1);
    EXPECT_TRUE(noticeShown()) << "from the first frame";
    EXPECT_FALSE(sound_.working());

    sound_.switchTo(card_, true);
    seconds(pipit::NoSoundNotice::kCheckPeriod + 0.1);
    EXPECT_FALSE(noticeShown());
    speaker().play();
    seconds(0.5);
    const auto heard = card_.segments(card_.now());
    ASSERT_EQ(heard.size(), 1u) << "what plays after the switch is on the new device";
    EXPECT_EQ(heard[0].clip->id, "voice/hello");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(heard[0].pitch, 2.0f);
    EXPECT_TRUE(heard[0].loop);
    EXPECT_TRUE(silent_.segments(silent_.now()).empty());

    sound_.switchTo(silent_, false);  // the headphones unplugged
    EXPECT_FALSE(speaker().isPlaying()) << "what sounded on the old device is not carried over";
    seconds(pipit::NoSoundNotice::kCheckPeriod + 0.1);
    EXPECT_TRUE(noticeShown());
}

}  // namespace
}  // namespace platform
