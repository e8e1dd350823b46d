// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of menus and activities, as the scene generator writes it from the catalog
// (assets/menu-tree.json): every menu scene and whether it shows the swiping-finger hint, every
// activity with the menu its button sits in, its kind of frame and how its button loads it, and the
// introduction each alphabet and numbers screen speaks. The menu controller registers one operation
// per submenu and per activity from it and reads its hinted menus; the frames take their home table
// and their introductions from it.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace pipit {

class MenuTreeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MenuTree {
public:
    static constexpr const char* kFileName = "menu-tree.json";

    enum class Frame { Topic, Alphabet, Numbers, Tracing };
    struct Menu {
        std::string scene;
        bool hint = false;
    };
    struct Activity {
        std::string scene;
        std::string menu;  // the menu its button sits in: where its frame's home button leads
        Frame frame = Frame::Topic;
        // The button binds LoadScene with the scene's name instead of an operation named after it.
        bool loadSceneBinding = false;
    };
    // What a screen of the alphabet or the numbers frame says as it opens, and how long its cover
    // stays up over it.
    struct Introduction {
        std::string scene;
        std::string clip;  // a sound of the frame's bank
        double coverSeconds = 0;
    };

    // The tree as read by the app (MenuTreeFile); a malformed one throws MenuTreeError naming
    // `where` (the file), the entry and the field.
    static MenuTree parse(const nlohmann::json& data, const std::string& where);
    // The catalog's word for a frame: "topic", "alphabet", "numbers", "tracing".
    static const char* frameName(Frame frame);

    const std::vector<Menu>& menus() const { return menus_; }
    const std::vector<Activity>& activities() const { return activities_; }
    bool showsHint(const std::string& menu) const;
    // The home table of the topic frame, by exact scene name: every topic, alphabet-frame and
    // numbers-frame activity of a submenu goes home to that submenu. Names not in it (the main
    // menu's own topics, the tracing screens, anything unknown) go home to the main menu.
    const std::map<std::string, std::string>& topicFrameHomes() const { return topicFrameHomes_; }
    const std::string& topicFrameHome(const std::string& scene) const;
    // Where the alphabet or the numbers frame's home button leads from `scene`: the menu whose
    // button opens it, else (a scene no button opens) `elsewhere`.
    const std::string& frameHome(const std::string& scene, const std::string& elsewhere) const;
    // The introductions of the alphabet or the numbers frame, in catalog order (none for the others).
    const std::vector<Introduction>& introductions(Frame frame) const;

private:
    std::vector<Menu> menus_;
    std::vector<Activity> activities_;
    std::map<std::string, std::string> topicFrameHomes_;
    std::map<Frame, std::vector<Introduction>> introductions_;
};

}  // namespace pipit
