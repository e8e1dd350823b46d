#include "shell/UIMngr.h"

#include <map>
#include <vector>

#include "audio/UniversalAudioManager.h"
#include "platform/core/Engine.h"

namespace pipit {

namespace {

// The menu each topic and activity belongs to, by exact scene name; every other name (the topics on
// the main menu among them) goes home to the main menu.
const std::string& homeSceneOf(const std::string& scene) {
    static const std::string mainMenu = "MainMenu";
    struct Row {
        const char* home;
        std::vector<const char*> scenes;
    };
    static const std::map<std::string, std::string> homes = [] {
        const Row rows[] = {
            {"Food_SubMenu", {"Vegetables", "Fruits", "Breakfast", "Food"}},
            {"House_SubMenu", {"Kitchen", "LivingRoom", "Bathroom", "RoomToRoom"}},
            {"Calendar_SubMenu", {"Days", "Months", "Seasons"}},
            {"Body_SubMenu", {"YourBody", "Senses", "WhatYouCanDo"}},
            {"Animals_SubMenu", {"Pets", "Farm", "Forest", "Ocean", "Zoo"}},
            {"Alphabet_SubMenu", {"Alphabet", "AlphabetFlashcards", "AlphabetPictures", "AlphabetQuiz"}},
            {"Numbers_SubMenu", {"Numbers", "Counting", "NumbersQuiz", "NumbersGame"}},
        };
        std::map<std::string, std::string> table;
        for (const Row& row : rows)
            for (const char* name : row.scenes) table.emplace(name, row.home);
        return table;
    }();
    const auto it = homes.find(scene);
    return it == homes.end() ? mainMenu : it->second;
}

}  // namespace

void UIMngr::bind(platform::ClassBinder<UIMngr>& b) {
    b.field("categoryIntro", &UIMngr::categoryIntro_)
        .field("screenShield", &UIMngr::screenShield_)
        .state("sceneName", &UIMngr::sceneName_)
        .field("completeInitiationTime", &UIMngr::completeInitiationTime_)
        .op("GoHome", &UIMngr::GoHome)
        .op("CompleteInitiation", &UIMngr::CompleteInitiation);
}

void UIMngr::awake() { categoryIntro_.prepare(object(), kClassName); }

void UIMngr::start() {
    categoryIntro_.play();
    sceneName_ = engine().activeSceneName();
    invoke("CompleteInitiation", completeInitiationTime_);
}

void UIMngr::CompleteInitiation() {
    if (auto* shield = screenShield_.get()) shield->setActive(false);
}

void UIMngr::GoHome() {
    UniversalAudioManager* bank = UniversalAudioManager::Instance();
    if (!bank) bank = engine().findComponent<UniversalAudioManager>();
    if (bank) bank->Play("Click");
    engine().loadScene(homeSceneOf(sceneName_));
}

}  // namespace pipit
