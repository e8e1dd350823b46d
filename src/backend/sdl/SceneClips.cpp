#include "backend/sdl/SceneClips.h"

#include <map>
#include <set>
#include <string>

#include "platform/sound/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace platform {

std::vector<const AudioClip*> sceneClips(const Engine& engine) {
    // By bank class, the record names the scene's classes play from it.
    std::map<std::string, std::set<std::string>> played;
    std::set<std::string> textOperations;
    std::vector<std::string> banks;
    for (const ClassInfo* info : engine.registry().all()) {
        if (info->sounds().empty()) continue;
        bool inScene = false;
        for (const Component* c : engine.liveComponents(info->type())) inScene = inScene || !c->object().surviveLoads();
        if (!inScene) continue;
        for (const auto& [bank, use] : info->sounds()) {
            auto& names = played[bank];
            names.insert(use.names().begin(), use.names().end());
            names.insert(use.optionalNames().begin(), use.optionalNames().end());
            for (const auto& op : use.argumentOperations()) {
                textOperations.insert(op);
                banks.push_back(bank);
            }
        }
    }
    // The texts the scene's buttons pass to those operations; which bank each goes to is the
    // declaring class's business, so they count for every bank named beside such an operation.
    for (const Button* button : engine.liveComponents<Button>())
        for (const auto& binding : button->bindings())
            if (textOperations.count(binding.operation) && !binding.text.empty())
                for (const auto& bank : banks) played[bank].insert(binding.text);

    std::set<const AudioClip*> clips;
    std::vector<const AudioClip*> out;
    auto add = [&](const AudioClip* clip) {
        if (clip && clips.insert(clip).second) out.push_back(clip);
    };
    // The scene's own first: its introduction is among them and plays as the scene starts.
    const auto sources = engine.liveComponents<AudioSource>();
    for (const AudioSource* source : sources)
        if (!source->object().surviveLoads()) add(source->clip());
    for (const AudioSource* source : sources) {
        if (!source->object().surviveLoads()) continue;
        auto bank = played.find(source->ownerClass());
        if (bank != played.end() && bank->second.count(source->recordName())) add(source->clip());
    }
    return out;
}

}  // namespace platform
