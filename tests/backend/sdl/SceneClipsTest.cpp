// The clips a scene can play, decoded when it loads: its own sources', and of the sources that
// outlive scenes (a bank's) only the records its classes say they play, by name or through the
// text its buttons pass to an operation that plays what its text names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sound/AudioSource.h"
#include "backend/common/HeadlessAudioDevice.h"
#include "backend/sdl/SceneClips.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/media/MediaClasses.h"
#include "platform/ui/UiClasses.h"

namespace platform::testing {
namespace {

// A bank: one source per record, named after the record, on its own object.
class Bank : public Component {
public:
    static constexpr const char* kClassName = "Bank";
    static inline const AssetCatalog* assets = nullptr;
    static void bind(ClassBinder<Bank>& b) { (void)b; }
    void awake() override {
        for (const char* name : {"Hello", "Bye", "Click", "Song"})
            AudioSource::addTo(object(), kClassName, name, assets->clip(std::string("clip/") + name), 1, 1, false);
    }
};

// Says "Hello" from the bank, and whatever its Say operation is given.
class Talker : public Component {
public:
    static constexpr const char* kClassName = "Talker";
    static void bind(ClassBinder<Talker>& b) {
        b.op("Say", &Talker::Say);
        b.sounds<Bank>().name("Hello").argumentOf("Say");
    }
    void Say(const std::string& text) { (void)text; }
};

// Plays "Song" from the bank, but lives on the bank's own persistent object.
class Jukebox : public Component {
public:
    static constexpr const char* kClassName = "Jukebox";
    static void bind(ClassBinder<Jukebox>& b) { b.sounds<Bank>().name("Song"); }
};

std::vector<std::string> ids(const std::vector<const AudioClip*>& clips) {
    std::vector<std::string> out;
    for (const auto* c : clips) out.push_back(c->id);
    return out;
}

TEST(SceneClips, AreTheScenesOwnAndTheBankRecordsItsClassesPlay) {
    ClassRegistry registry;
    registerUiClasses(registry);
    registerMediaClasses(registry);
    registry.add<Bank>();
    registry.add<Talker>();
    registry.add<Jukebox>();
    AssetCatalog assets;
    for (const char* name : {"Hello", "Bye", "Click", "Song", "Intro", "Other"})
        assets.addClip({std::string("clip/") + name, std::string(name) + ".ogg", 1.0});
    Bank::assets = &assets;
    SceneLibrary scenes;
    scenes.addPrefab("Banks", R"({"name": "Banks", "components": [{"class": "Bank"}, {"class": "Jukebox"}]})");
    scenes.addScene("Talk", R"({"objects": [
        {"name": "Talker", "components": [{"class": "Talker"}, {"class": "AudioSource", "clip": "clip/Intro"}]},
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
            {"name": "ByeButton", "components": [{"class": "RectTransform"}, {"class": "Image"},
                {"class": "Button", "bindings": [{"target": "Talker", "operation": "Say", "text": "Bye"}]}]}]}]})");
    scenes.addScene("Quiet", R"({"objects": [{"name": "Speaker", "components": [{"class": "AudioSource", "clip": "clip/Other"}]}]})");
    HeadlessAudioDevice audio;
    Engine engine(registry, assets, scenes, EngineServices{.audio = &audio});
    ASSERT_TRUE(engine.boot({{"Banks"}}, "Talk"));

    auto talk = ids(sceneClips(engine));
    EXPECT_EQ(talk.front(), "clip/Intro") << "the scene's own first: its introduction plays as it starts";
    std::sort(talk.begin(), talk.end());
    EXPECT_EQ(talk, (std::vector<std::string>{"clip/Bye", "clip/Hello", "clip/Intro"}))
        << "not Click, which nothing plays, nor Song, which only the bank's own object plays";

    engine.loadScene("Quiet");
    engine.step();
    EXPECT_EQ(ids(sceneClips(engine)), std::vector<std::string>{"clip/Other"}) << "the bank's records stay out";
}

}  // namespace
}  // namespace platform::testing
