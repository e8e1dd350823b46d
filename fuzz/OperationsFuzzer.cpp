// SPDX-License-Identifier: GPL-3.0-or-later
// Operations called with hostile arguments between taps, swipes and scene loads, on the real
// content through the headless harness: the input is a program of small steps, each a byte that
// says what to do and the bytes it needs. A text argument is taken from the input as it stands
// (empty, huge, not UTF-8); an object argument is any live object, or none. Nothing any operation
// is given may crash the engine or the components, or leave the app unable to load a scene.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/ClassList.h"
#include "app/MenuTreeFile.h"
#include "backend/headless/Harness.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/os/FileSystem.h"
#include "shell/MenuTree.h"

namespace {

using namespace platform;

// The input, read a byte at a time; past its end every read is 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    size_t pick(size_t count) { return count ? next() % count : 0; }
    float fraction() { return static_cast<float>(next() * 256 + next()) / 65535.0f; }
    std::string text() {
        const size_t length = static_cast<size_t>(next()) * 4;
        std::string out(reinterpret_cast<const char*>(data_ + at_), std::min(length, size_ - at_));
        at_ += out.size();
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The app, made again every few hundred inputs so that what it records stays small.
struct World {
    static constexpr int kInputsPerApp = 200;

    ClassRegistry registry;
    HarnessOptions options;
    std::unique_ptr<Harness> harness;
    std::vector<std::string> scenes;
    int inputs = 0;

    World() {
        pipit::registerClasses(registry, pipit::MenuTreeFile::read(std::filesystem::path(PIPIT_ASSETS_DIR) / pipit::MenuTree::kFileName));
        options.contentDir = PIPIT_CONTENT_DIR;
        options.assetsDir = PIPIT_ASSETS_DIR;
        const std::filesystem::path shm = "/dev/shm";
        options.prefsFile = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                            ("pipit-fuzz-ops-" + std::to_string(FileSystem::processId())) / "preferences.json";
        options.traceFile = "/dev/null";
        options.now = "2025-03-10T09:00:00";
    }

    Harness& app() {
        if (inputs++ % kInputsPerApp == 0) {
            harness.reset();
            harness = std::make_unique<Harness>(registry, options);
            harness->start();
            scenes = harness->scenes().sceneNames();
        }
        return *harness;
    }
};

void callSomething(Harness& h, Bytes& in) {
    std::vector<Component*> components;
    std::vector<SceneObject*> objects = h.engine().objects();
    for (SceneObject* object : objects)
        for (const auto& c : object->components()) components.push_back(c.get());
    if (components.empty()) return;
    Component& target = *components[in.pick(components.size())];
    const auto& ops = target.classInfo().ops();
    if (ops.empty()) return;
    auto op = ops.begin();
    std::advance(op, static_cast<long>(in.pick(ops.size())));
    OpArg arg;
    switch (op->second.arg) {
        case ArgKind::None: break;
        case ArgKind::Text: arg = OpArg::ofText(in.text()); break;
        case ArgKind::Object: {
            const size_t which = in.pick(objects.size() + 1);
            arg = OpArg::ofObject(which < objects.size() ? objects[which] : nullptr);
            break;
        }
    }
    h.engine().call(target, op->first, arg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    Harness& h = world.app();
    Bytes in(data, size);
    const auto& screen = h.engine().screen();
    const auto point = [&] { return Vec2{in.fraction() * static_cast<float>(screen.width), in.fraction() * static_cast<float>(screen.height)}; };
    for (int step = 0; step < 64 && !in.done(); ++step) {
        try {
            switch (in.next() % 5) {
                case 0: h.load(world.scenes[in.pick(world.scenes.size())]); break;
                case 1:
                    h.press(point());
                    h.frames(1 + in.next() % 4);
                    h.release();
                    break;
                case 2: {
                    const Vec2 from = point();
                    h.swipe(from, point(), 0.05 + in.next() / 255.0);
                    break;
                }
                case 3: callSomething(h, in); break;
                case 4: h.wait(in.next() / 32.0); break;
            }
            h.frames(1);
        } catch (const HarnessError&) {
            // A step the harness refuses (nothing to tap there): the next one.
        }
    }
    // However it was left, the app still loads a scene and runs it.
    h.load(world.scenes.front());
    h.frames(2);
    FUZZ_CHECK(h.engine().activeSceneName() == world.scenes.front());
    return 0;
}
