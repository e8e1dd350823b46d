// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/SceneBuilder.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/core/BoundedJson.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/SceneLibrary.h"

namespace platform {

namespace {

// Bounds that no authored scene comes near, so that a broken or hostile file is refused at once
// instead of exhausting the stack, the memory or the log.
constexpr size_t kMaxPrefabDepth = 16;  // prefabs a prefab may be used inside
constexpr int kMaxTreeDepth = 64;       // levels of objects in the expanded tree
constexpr size_t kMaxObjects = 10000;   // objects one scene or prefab expands to

// Replaces every string that is exactly "$key" by params[key]. `level` is how deep value sits in
// the prefab's file; a parameter that would make it nest too deep is refused, and then false is
// returned: nothing is made of that use.
bool substitute(nlohmann::json& value, const nlohmann::json& params, const std::string& where, int level,
                std::vector<std::string>& errors) {
    // Only a whole string is a reference: "$speed" is replaced, while "$" and "a$speed" stay as
    // they are.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > 1 && text[0] == '$') {
            auto key = text.substr(1);
            if (!params.contains(key)) {
                // A missing param does not stop the walk, so several of them are reported in one
                // build.
                errors.push_back(where + ": no param '" + key + "' given for '" + text + "'");
            } else if (level + BoundedJson::depth(params[key]) > BoundedJson::kMaxDepth) {
                errors.push_back(where + ": param '" + key + "' nests too deep where it is used (more than " +
                                 std::to_string(BoundedJson::kMaxDepth) + " levels)");
                return false;
            } else {
                // The inserted value is not searched again, so a "$key" text inside a param stays
                // a plain text here.
                value = params[key];
            }
        }
    } else if (value.is_array() || value.is_object()) {
        for (auto& item : value)
            if (!substitute(item, params, where, level + 1, errors)) return false;
    }
    return true;
}

std::string describeJson(const nlohmann::json& j) { return BoundedJson::describe(j); }

// What field readers and validate() work through: it looks up objects of the build and puts the
// current place in front of each problem. at() must be called before each component, or problems
// are reported against the previous one.
class Reader final : public FieldReader {
public:
    Reader(Engine& engine, const SceneLibrary& library, const std::string& sceneName,
           const std::vector<SceneObject*>& objects, std::vector<std::string>& errors,
           std::vector<std::string>& warnings, bool checkFiles)
        : engine_(engine), library_(library), sceneName_(sceneName), errors_(errors), warnings_(warnings),
          checkFiles_(checkFiles) {
        // Names are indexed once, here, so all objects must have been created before the reader
        // is.
        for (auto* o : objects) byName_[o->name()].push_back(o);
        objects_ = &objects;
    }
    void at(const std::string& origin, SceneObject* object, const std::string& className) {
        origin_ = origin;
        object_ = object;
        className_ = className;
    }

    SceneObject* findObject(const std::string& name) override {
        // A slash asks for a path, whole or by its end: "Door/Handle" finds "Door/Handle" and also
        // "House/Door/Handle". The first match in creation order is taken.
        if (name.find('/') != std::string::npos) {
            for (auto* o : *objects_)
                if (o->path() == name || endsWithPath(o->path(), name)) return o;
            fail("no object at path '" + name + "' in this scene");
            return nullptr;
        }
        auto it = byName_.find(name);
        if (it == byName_.end()) {
            fail("no object named '" + name + "' in this scene");
            return nullptr;
        }
        // Equal names are allowed in a scene; they are a fault only when a field refers to one of
        // them by name alone.
        if (it->second.size() > 1) {
            fail("several objects are named '" + name + "'; name it by path (Parent/" + name + ")");
            return nullptr;
        }
        return it->second.front();
    }
    const AssetCatalog& assets() const override { return engine_.assets(); }
    bool hasPrefab(const std::string& name) const override { return library_.hasPrefab(name); }
    const ClassRegistry& registry() const override { return engine_.registry(); }
    const std::string& sceneName() const override { return sceneName_; }
    void fail(const std::string& problem) override { errors_.push_back(where() + ": " + problem); }
    void warn(const std::string& problem) override { warnings_.push_back(where() + ": " + problem); }
    bool checksFiles() const override { return checkFiles_; }

private:
    // Builds a prefix such as "file: object 'House/Door': Class.field", leaving out the class and
    // field when there is none.
    std::string where() const {
        std::string at = origin_ + ": object '" + (object_ ? object_->path() : std::string("?")) + "'";
        if (!className_.empty()) at += ": " + className_;
        auto field = fieldPath();
        if (!field.empty()) at += "." + field;
        return at;
    }
    static bool endsWithPath(const std::string& path, const std::string& tail) {
        // The character before the tail must be a slash, so "Door/Handle" does not match
        // "BackDoor/Handle".
        return path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
               path[path.size() - tail.size() - 1] == '/';
    }
    Engine& engine_;
    const SceneLibrary& library_;
    const std::string& sceneName_;
    std::vector<std::string>& errors_;
    std::vector<std::string>& warnings_;
    bool checkFiles_;
    const std::vector<SceneObject*>* objects_ = nullptr;
    std::map<std::string, std::vector<SceneObject*>> byName_;
    std::string origin_, className_;
    SceneObject* object_ = nullptr;
};

}  // namespace

// An object with its prefab uses resolved, held as plain data. The limits on depth and count are
// applied while this tree is built, before the engine makes any object from it. origin is kept for
// problems found later, in create() and readFields().
struct SceneBuilder::Expanded {
    std::string name;
    std::string origin;
    bool active = true;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    nlohmann::json components = nlohmann::json::array();
    std::vector<Expanded> children;
};

// Resolves one use of a prefab and expands the result into out. The caller has checked that the
// "prefab" key exists, which the const lookup below relies on.
bool SceneBuilder::expandPrefab(const nlohmann::json& use, const std::string& origin, int treeDepth, Expanded& out) {
    auto& errors = result_.errors;
    const auto& prefabName = use["prefab"];
    if (!prefabName.is_string()) {
        errors.push_back(origin + ": 'prefab' must be a prefab name");
        return false;
    }
    const auto name = prefabName.get<std::string>();
    const auto* entry = library_.prefab(name);
    if (!entry) {
        errors.push_back(origin + ": no prefab '" + name + "'");
        return false;
    }
    if (entry->data.is_null()) {
        errors.push_back(entry->file.string() + ": " + entry->error);
        return false;
    }
    // prefabPath_ holds the prefabs now being expanded, outermost first. Reaching A with the path
    // Root, A, B gives "A > B > A". This comes before the depth limit, so a cycle is reported as
    // one and not as deep nesting.
    if (const auto first = std::find(prefabPath_.begin(), prefabPath_.end(), name); first != prefabPath_.end()) {
        std::string cycle;
        for (auto it = first; it != prefabPath_.end(); ++it) cycle += *it + " > ";
        cycle += name;
        // However often the cycle is reached, it is one fault.
        if (reportedCycles_.insert(cycle).second)
            errors.push_back(origin + ": prefab '" + name + "' includes itself: " + cycle);
        return false;
    }
    // The size counts the prefabs around this one: 16 pass, 17 are refused.
    if (prefabPath_.size() > kMaxPrefabDepth) {
        errors.push_back(origin + ": prefab '" + name + "' is nested in more than " + std::to_string(kMaxPrefabDepth) +
                         " other prefabs");
        return false;
    }
    for (auto& [key, value] : use.items()) {
        if (key != "prefab" && key != "name" && key != "active" && key != "params" && key != "position" &&
            key != "rotation" && key != "scale")
            errors.push_back(origin + ": prefab use '" + name + "': unknown key '" + key + "'");
    }
    // A copy, because the steps below change it and the library's entry serves later uses too.
    nlohmann::json body = entry->data;
    const std::string where = origin + " > " + entry->file.string();
    // A prefab may give defaults for the params a use leaves out, so a param added later keeps the
    // earlier uses working.
    nlohmann::json params = nlohmann::json::object();
    if (body.is_object() && body.contains("defaults")) {
        if (body["defaults"].is_object()) params = body["defaults"];
        else errors.push_back(where + ": 'defaults' must be an object of param values");
        // Removed because expand() refuses unknown keys. The default values are therefore not
        // searched for "$key" themselves.
        body.erase("defaults");
    }
    const auto given = use.value("params", nlohmann::json::object());
    // The use wins key by key: defaults {speed: 1, size: 2} with given {speed: 3} yield speed 3
    // and size 2. A param that is itself an object is replaced whole, not merged.
    if (given.is_object()) params.update(given);
    else errors.push_back(origin + ": prefab use '" + name + "': 'params' must be an object");
    if (!substitute(body, params, where, 0, errors)) return false;
    // Done after substitution, so what the use says about its root overrides the prefab's own
    // values and is not searched for this prefab's params.
    for (const char* key : {"name", "active", "position", "rotation", "scale"})
        if (use.contains(key)) body[key] = use[key];
    // The name stays on the path only while its body is expanded, so two uses side by side are no
    // cycle. treeDepth is passed on unchanged because the prefab's root takes the place of the use
    // and adds no level.
    prefabPath_.push_back(name);
    const bool ok = expand(body, where, treeDepth, out);
    prefabPath_.pop_back();
    return ok;
}

// Checks one object and its children and copies them into out; false means out must not be used.
// Most faults only clear ok, so that the remaining keys and children are still checked and
// reported together.
bool SceneBuilder::expand(const nlohmann::json& object, const std::string& origin, int treeDepth, Expanded& out) {
    auto& errors = result_.errors;
    // Once the limit is hit, everything still open returns quickly and the limit is reported once.
    if (tooManyObjects_) return false;
    if (!object.is_object()) {
        errors.push_back(origin + ": an object must be a JSON object, not " + describeJson(object));
        return false;
    }
    // Leaves before the counting below; the object is counted when the prefab's body comes back
    // through this method.
    if (object.contains("prefab")) return expandPrefab(object, origin, treeDepth, out);
    out.origin = origin;
    bool ok = true;
    // A missing key leaves the default in place.
    auto vec = [&](const char* key, Vec3& into) {
        if (!object.contains(key)) return;
        const auto& v = object[key];
        if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
            !std::all_of(v.begin(), v.end(), [](const auto& e) { return codec_detail::authoredNumber(e); })) {
            errors.push_back(origin + ": object '" + out.name + "': '" + key +
                             "' must be [x, y] or [x, y, z], each from -1e6 to 1e6");
            ok = false;
            return;
        }
        const auto at = [&](size_t i) { return static_cast<float>(v[i].get<double>()); };
        // With two numbers z keeps its default: a scale of [2, 2] becomes (2, 2, 1).
        into = {at(0), at(1), v.size() > 2 ? at(2) : into.z};
    };
    if (!object.contains("name") || !object["name"].is_string() || object["name"].get<std::string>().empty()) {
        errors.push_back(origin + ": an object has no name: " + describeJson(object));
        return false;
    }
    // Set before the checks below, whose messages quote it.
    out.name = object["name"].get<std::string>();
    // A root has depth 0, so depths 0 to 63 pass and a child at depth 64 is refused.
    if (treeDepth >= kMaxTreeDepth) {
        errors.push_back(origin + ": object '" + out.name + "' nests too deep (more than " +
                         std::to_string(kMaxTreeDepth) + " levels of objects)");
        return false;
    }
    // Counts over the whole build, through all prefab uses: the 10000th object passes and the next
    // one ends the expansion.
    if (++expandedObjects_ > kMaxObjects) {
        tooManyObjects_ = true;
        errors.push_back(origin + ": more than " + std::to_string(kMaxObjects) +
                         " objects to make (is a prefab used too often?)");
        return false;
    }
    for (auto& [key, value] : object.items()) {
        if (key != "name" && key != "active" && key != "position" && key != "rotation" && key != "scale" &&
            key != "components" && key != "children") {
            errors.push_back(origin + ": object '" + out.name + "': unknown key '" + key + "'");
            ok = false;
        }
    }
    if (object.contains("active")) {
        if (object["active"].is_boolean()) {
            out.active = object["active"].get<bool>();
        } else {
            errors.push_back(origin + ": object '" + out.name + "': 'active' must be true or false");
            ok = false;
        }
    }
    vec("position", out.position);
    vec("rotation", out.rotation);
    vec("scale", out.scale);
    if (object.contains("components")) {
        if (object["components"].is_array()) {
            out.components = object["components"];
        } else {
            errors.push_back(origin + ": object '" + out.name + "': 'components' must be an array");
            ok = false;
        }
    }
    if (object.contains("children")) {
        if (!object["children"].is_array()) {
            errors.push_back(origin + ": object '" + out.name + "': 'children' must be an array");
            return false;
        }
        for (const auto& child : object["children"]) {
            Expanded node;
            // A failed child fails its parent too, but its siblings are still checked.
            if (expand(child, origin, treeDepth + 1, node)) out.children.push_back(std::move(node));
            else ok = false;
            if (tooManyObjects_) return false;
        }
    }
    return ok;
}

// Makes the engine objects for a node and its subtree, parents before children, and attaches
// components without reading their fields yet.
SceneObject& SceneBuilder::create(const Expanded& node, SceneObject* parent) {
    SceneObject& object = engine_.createObject(node.name, parent);
    object.activeSelf_ = node.active;
    object.placeLocal(node.position, node.rotation, node.scale);
    result_.objects.push_back(&object);
    // An object made under an existing parent is not listed as a root here; buildPrefab() adds
    // that one itself.
    if (!parent) result_.roots.push_back(&object);
    for (const auto& data : node.components) {
        if (!data.is_object() || !data.contains("class") || !data["class"].is_string()) {
            result_.errors.push_back(node.origin + ": object '" + object.path() +
                                     "': a component needs a \"class\": " + describeJson(data));
            // Skips only this component, so faults in the others are found as well.
            continue;
        }
        const auto className = data["class"].get<std::string>();
        const ClassInfo* info = engine_.registry().find(className);
        if (!info) {
            result_.errors.push_back(node.origin + ": object '" + object.path() + "': unknown class '" + className + "'");
            continue;
        }
        Component& component = object.attach(info->create(), *info);
        // Queued and not read now, because a field may name an object that is created later.
        pending_.push_back({&component, data, node.origin, &object});
    }
    for (const auto& child : node.children) create(child, &object);
    return object;
}

// Works in two passes over the queue: first all fields of all components, then validate(), so that
// a check can rely on the authored fields of other components having been read.
void SceneBuilder::readFields() {
    Reader reader(engine_, library_, sceneName_, result_.objects, result_.errors, result_.warnings, checkFiles_);
    for (auto& p : pending_) {
        const ClassInfo& info = p.component->classInfo();
        reader.at(p.origin, p.object, info.name());
        for (auto& [key, value] : p.data.items()) {
            // Already used by create() to choose the class.
            if (key == "class") continue;
            if (!info.readField(*p.component, key, value, reader)) {
                // A refused key that does name a field is run-time state; the lookup tells this
                // apart from a misspelt key.
                const FieldInfo* field = info.field(key);
                reader.fail(field ? "field '" + key + "' is set at run time and cannot be authored"
                                  : "unknown field '" + key + "'");
            }
        }
    }
    for (auto& p : pending_) {
        reader.at(p.origin, p.object, p.component->classInfo().name());
        p.component->validate(reader);
    }
}

// Ends a build: either the fields are read without a fault, or everything made is taken back and
// the result keeps only its messages.
void SceneBuilder::finish() {
    if (result_.ok()) readFields();
    if (!result_.ok()) {
        for (auto* root : result_.roots) engine_.discard(*root);
        // The lists are emptied so that the caller gets no pointers to discarded objects.
        result_.roots.clear();
        result_.objects.clear();
    }
    // The queue points at components of this build, and reset() does not clear it.
    pending_.clear();
}

// Clears what the recursion shares, so one builder can serve several builds and counts each from
// zero.
void SceneBuilder::reset() {
    result_ = {};
    sceneName_.clear();
    prefabPath_.clear();
    reportedCycles_.clear();
    expandedObjects_ = 0;
    tooManyObjects_ = false;
}

SceneBuilder::Result SceneBuilder::buildScene(const std::string& name) {
    reset();
    sceneName_ = name;
    const auto* entry = library_.scene(name);
    if (!entry) {
        result_.errors.push_back("no scene named '" + name + "'");
        return result_;
    }
    const std::string origin = entry->file.string();
    if (entry->data.is_null()) {
        result_.errors.push_back(origin + ": " + entry->error);
        return result_;
    }
    for (auto& [key, value] : entry->data.items())
        if (key != "objects") result_.errors.push_back(origin + ": unknown key '" + key + "'");
    // A missing key yields null, which the array check below refuses with the same message.
    const auto& objects = entry->data.contains("objects") ? entry->data["objects"] : nlohmann::json();
    if (!objects.is_array()) {
        result_.errors.push_back(origin + ": 'objects' must be an array of objects");
        return result_;
    }
    // All objects are expanded before any is created, and a faulty one does not keep the others
    // from being checked.
    std::vector<Expanded> nodes;
    for (const auto& object : objects) {
        Expanded node;
        if (expand(object, origin, 0, node)) nodes.push_back(std::move(node));
        if (tooManyObjects_) break;
    }
    // Runs even after errors, so that unknown classes in the good nodes are reported too; finish()
    // then discards the objects.
    for (const auto& node : nodes) create(node, nullptr);
    finish();
    return result_;
}

SceneBuilder::Result SceneBuilder::buildPrefab(const std::string& name, SceneObject* parent) {
    reset();
    Expanded node;
    // The name is wrapped as an ordinary prefab use, so the same checks apply, and messages start
    // with "instantiate". Depth counts from 0 here, whatever the depth of parent.
    if (expand(nlohmann::json{{"prefab", name}}, "instantiate", 0, node)) {
        SceneObject& root = create(node, parent);
        // Must come before finish(), which discards a failed build through its roots. Without a
        // parent, create() has already listed it.
        if (parent) result_.roots.push_back(&root);
    }
    finish();
    return result_;
}

}  // namespace platform
