// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MenuTree.h"

#include <algorithm>
#include <set>

#include "common/SceneNames.h"

namespace pipit {

namespace {

// Read in both directions: parse turns a name into a frame and frameName turns it back. A new row
// also needs its name in parse's message about unknown frames.
const std::pair<const char*, MenuTree::Frame> kFrames[] = {
    {"topic", MenuTree::Frame::Topic},
    {"alphabet", MenuTree::Frame::Alphabet},
    {"numbers", MenuTree::Frame::Numbers},
    {"tracing", MenuTree::Frame::Tracing},
};

// Field checks that parse shares. A failed check throws a MenuTreeError that starts with the
// source and the position, such as "catalog: menus[2]: field 'scene' must be a non-empty text"
// when where is "catalog".
class Reader {
public:
    explicit Reader(std::string where) : where_(std::move(where)) {}

    [[noreturn]] void fail(const std::string& what) const { throw MenuTreeError(where_ + ": " + what); }

    const nlohmann::json& list(const nlohmann::json& data, const char* field) const {
        // The presence test must come first, because indexing a const JSON object with a key it
        // lacks is undefined. The result refers into data and lives only as long as data does.
        if (!data.contains(field) || !data[field].is_array()) fail(std::string("field '") + field + "' must be a list");
        return data[field];
    }
    std::string text(const nlohmann::json& entry, const std::string& at, const char* field) const {
        // The tests run from left to right, so the text is fetched only once the entry is known to
        // be an object and the field a string.
        if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string() || entry[field].get<std::string>().empty())
            fail(at + ": field '" + field + "' must be a non-empty text");
        return entry[field].get<std::string>();
    }

private:
    std::string where_;
};

}  // namespace

const char* MenuTree::frameName(Frame frame) {
    for (const auto& [name, kind] : kFrames)
        if (kind == frame) return name;
    return "?";
}

// Reads the menus first, since each activity must name one of them, then derives the topic homes
// and reads the introductions. The first problem throws, so a caller gets a complete tree or none.
MenuTree MenuTree::parse(const nlohmann::json& data, const std::string& where) {
    const Reader r(where);
    if (!data.is_object()) r.fail("expected an object with 'menus' and 'activities'");
    MenuTree tree;
    std::set<std::string> seen;
    // One set serves menus and activities, so a scene cannot be listed as both; an activity named
    // like the main menu fails here.
    auto once = [&](const std::string& scene, const std::string& at) {
        if (!seen.insert(scene).second) r.fail(at + ": scene '" + scene + "' is listed twice");
    };

    const auto& menus = r.list(data, "menus");
    for (size_t i = 0; i < menus.size(); ++i) {
        const std::string at = "menus[" + std::to_string(i) + "]";
        // The hint is false only until its own check has passed; it has no default in the data,
        // and leaving it out is an error.
        Menu menu{r.text(menus[i], at, "scene"), false};
        if (menu.scene != scenes::kMainMenu && !scenes::isSubMenu(menu.scene))
            r.fail(at + ": menu '" + menu.scene + "' is not \"" + scenes::kMainMenu + "\" and its name does not end with " +
                   std::string(scenes::kSubMenuSuffix));
        if (!menus[i].contains("hint") || !menus[i]["hint"].is_boolean()) r.fail(at + ": field 'hint' must be true or false");
        menu.hint = menus[i]["hint"].get<bool>();
        once(menu.scene, at);
        tree.menus_.push_back(std::move(menu));
    }
    // Tested after the loop because the main menu may stand anywhere in the list, and before the
    // activities, whose scenes go into the same set.
    if (!seen.count(scenes::kMainMenu)) r.fail(std::string("no menu \"") + scenes::kMainMenu + "\"");

    const auto& activities = r.list(data, "activities");
    for (size_t i = 0; i < activities.size(); ++i) {
        const std::string at = "activities[" + std::to_string(i) + "]";
        const auto& entry = activities[i];
        Activity activity;
        activity.scene = r.text(entry, at, "scene");
        // From here on messages name the scene besides the index, as in "activities[4]
        // 'Counting'".
        const std::string where = at + " '" + activity.scene + "'";
        if (scenes::isSubMenu(activity.scene))
            r.fail(where + ": only a menu's name ends with " + std::string(scenes::kSubMenuSuffix));
        activity.menu = r.text(entry, where, "menu");
        // Menus may be listed in any order, since all of them have been read by now.
        if (std::none_of(tree.menus_.begin(), tree.menus_.end(), [&](const Menu& m) { return m.scene == activity.menu; }))
            r.fail(where + ": field 'menu' is '" + activity.menu + "', which is no menu of the tree");
        const std::string frame = r.text(entry, where, "frame");
        const auto* kind = std::find_if(std::begin(kFrames), std::end(kFrames), [&](const auto& f) { return frame == f.first; });
        if (kind == std::end(kFrames))
            r.fail(where + ": field 'frame' is '" + frame + "', not one of topic, alphabet, numbers, tracing");
        activity.frame = kind->second;
        if (entry.contains("binding")) {
            // The field may be left out, but any value other than this text fails, including one
            // that is not a string.
            if (entry["binding"] != "LoadScene") r.fail(where + ": field 'binding' can only be \"LoadScene\"");
            activity.loadSceneBinding = true;
        }
        once(activity.scene, where);
        tree.activities_.push_back(std::move(activity));
    }

    // Only homes other than the main menu are stored, because topicFrameHome answers the main menu
    // for every scene it does not find. Tracing scenes are left out and get that answer too.
    for (const auto& a : tree.activities_)
        if (a.frame != Frame::Tracing && a.menu != scenes::kMainMenu) tree.topicFrameHomes_.emplace(a.scene, a.menu);

    // Absent in a tree written before screens had introductions: none.
    if (data.contains("introductions")) {
        const auto& byFrame = data["introductions"];
        if (!byFrame.is_object()) r.fail("field 'introductions' must map 'alphabet' and 'numbers' to lists");
        // Goes through the known frames, not the keys of the data, so a key other than alphabet
        // and numbers is ignored without an error.
        for (const auto& [name, kind] : kFrames) {
            if (kind != Frame::Alphabet && kind != Frame::Numbers) continue;
            if (!byFrame.contains(name)) continue;
            const std::string field = std::string("introductions.") + name;
            const auto& rows = r.list(byFrame, name);
            // A new set for each frame: a scene may have an introduction in both lists, but not
            // two in one.
            std::set<std::string> scenesSeen;
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string at = field + "[" + std::to_string(i) + "]";
                Introduction row{r.text(rows[i], at, "scene"), r.text(rows[i], at, "clip"), 0};
                // Written as "not above 0" so that a value that is not a number fails along with 0
                // and -1; 2.5 passes.
                if (!rows[i].contains("cover") || !rows[i]["cover"].is_number() || !(rows[i]["cover"].get<double>() > 0))
                    r.fail(at + " '" + row.scene + "': field 'cover' must be a number of seconds above 0");
                row.coverSeconds = rows[i]["cover"].get<double>();
                if (!scenesSeen.insert(row.scene).second) r.fail(at + ": scene '" + row.scene + "' has two introductions");
                tree.introductions_[kind].push_back(std::move(row));
            }
        }
    }
    return tree;
}

// A menu that is not in the tree gives false, the same as one whose hint is off.
bool MenuTree::showsHint(const std::string& menu) const {
    return std::any_of(menus_.begin(), menus_.end(), [&](const Menu& m) { return m.scene == menu && m.hint; });
}

const std::string& MenuTree::topicFrameHome(const std::string& scene) const {
    // Static because a reference to it is returned and must stay valid after the call.
    static const std::string mainMenu = scenes::kMainMenu;
    const auto it = topicFrameHomes_.find(scene);
    return it == topicFrameHomes_.end() ? mainMenu : it->second;
}

// Unlike topicFrameHome, this covers activities of every frame, tracing too, and leaves the
// fallback to the caller. That fallback is returned by reference, so it must outlive the use of
// the result.
const std::string& MenuTree::frameHome(const std::string& scene, const std::string& elsewhere) const {
    for (const auto& a : activities_)
        if (a.scene == scene) return a.menu;
    return elsewhere;
}

const std::vector<MenuTree::Introduction>& MenuTree::introductions(Frame frame) const {
    // A frame without introductions shares this one empty list, which lets the function return a
    // reference in both cases.
    static const std::vector<Introduction> none;
    const auto it = introductions_.find(frame);
    return it == introductions_.end() ? none : it->second;
}

}  // namespace pipit
