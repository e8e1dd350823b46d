// Builds scene objects from a scene or prefab file: expands prefabs with their params, creates the
// objects and components in file order, reads every field, and collects every problem with the
// file, the object and the word that is wrong. Nothing is woken here; a build with problems
// leaves no object behind. Trees that nest too deep, prefabs that include themselves and
// expansions to too many objects are refused with one error each.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Component;
class Engine;
class SceneLibrary;
class SceneObject;

class SceneBuilder {
public:
    struct Result {
        std::vector<SceneObject*> roots;
        std::vector<SceneObject*> objects;  // creation order
        std::vector<std::string> errors;
        std::vector<std::string> warnings;  // problems it can run with (FieldReader::warn)
        bool ok() const { return errors.empty(); }
    };

    SceneBuilder(Engine& engine, const SceneLibrary& library) : engine_(engine), library_(library) {}

    Result buildScene(const std::string& name);
    Result buildPrefab(const std::string& name, SceneObject* parent);

private:
    struct Pending {
        Component* component;
        nlohmann::json data;
        std::string origin;
        SceneObject* object;
    };
    struct Expanded;

    void reset();
    bool expand(const nlohmann::json& object, const std::string& origin, int treeDepth, Expanded& out);
    bool expandPrefab(const nlohmann::json& use, const std::string& origin, int treeDepth, Expanded& out);
    SceneObject& create(const Expanded& node, SceneObject* parent);
    void readFields();
    void finish();

    Engine& engine_;
    const SceneLibrary& library_;
    Result result_;
    std::string sceneName_;  // empty while a prefab is built
    std::vector<Pending> pending_;
    std::vector<std::string> prefabPath_;     // the prefabs being expanded, outermost first
    std::set<std::string> reportedCycles_;
    size_t expandedObjects_ = 0;
    bool tooManyObjects_ = false;
};

}  // namespace platform
