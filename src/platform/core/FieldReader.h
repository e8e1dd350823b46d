// What a field needs while it is read from a scene file: objects of the scene by name, the assets,
// the prefabs, and a way to report a problem at the field being read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class AssetCatalog;
class ClassRegistry;
class SceneObject;

class FieldReader {
public:
    virtual ~FieldReader() = default;

    // An object of the scene being loaded: by name, or "Parent/Child" path when names repeat.
    // Reports the problem and returns null when there is none or the name is ambiguous.
    virtual SceneObject* findObject(const std::string& name) = 0;
    virtual const AssetCatalog& assets() const = 0;
    virtual bool hasPrefab(const std::string& name) const = 0;
    virtual const ClassRegistry& registry() const = 0;
    // The scene being built; empty for a prefab made while the app runs.
    virtual const std::string& sceneName() const {
        static const std::string none;
        return none;
    }
    // Reports a problem; the context adds the file, the object and the field path.
    virtual void fail(const std::string& problem) = 0;
    // A problem the scene can run with (an array shorter than the screen reads, whose missing
    // entries then show nothing): --check-content reports it, a running app loads the scene and
    // logs it as a warning. A reader without that distinction fails.
    virtual void warn(const std::string& problem) { fail(problem); }

    void push(std::string segment) { path_.push_back(std::move(segment)); }
    // The element of an array: "[index]".
    void pushIndex(size_t index);
    void pop() { path_.pop_back(); }
    std::string fieldPath() const;

private:
    std::vector<std::string> path_;
};

}  // namespace platform
