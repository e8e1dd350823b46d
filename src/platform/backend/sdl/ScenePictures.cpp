/*
 * Finds the pictures an engine's objects refer to through the fields of their components, whether
 * or not they are on screen. scenePictures reads each component's values as JSON, and collect
 * walks a value alongside its declared type, going down through arrays and records. The results
 * gather in one set, so a picture used by many components is returned once, in no meaningful
 * order.
 */
#include "platform/backend/sdl/ScenePictures.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/RecordInfo.h"

namespace platform {

namespace {

// Field values as the registry writes them: a picture is its asset id.
void collect(const FieldType& type, const nlohmann::json& value, const AssetCatalog& assets,
             std::set<const Picture*>& out) {
    // The declared type leads and the value has to match it: a null, a wrong kind of value or an
    // id the catalog does not know is passed over silently.
    switch (type.kind) {
        case FieldKind::Picture:
            if (value.is_string())
                if (const Picture* p = assets.picture(value.get<std::string>())) out.insert(p);
            break;
        case FieldKind::Array:
            if (type.element && value.is_array())
                for (const auto& item : value) collect(*type.element, item, assets, out);
            break;
        case FieldKind::Record:
            // The key is checked first because reading a missing key from a const JSON object is
            // undefined.
            if (type.record && value.is_object())
                for (const auto& field : type.record->fields())
                    if (value.contains(field.name)) collect(field.type, value[field.name], assets, out);
            break;
        default:
            break;
    }
}

// A cheap test on the type alone. A record counts without a look at its fields, so it may answer
// true where collect then finds nothing; a new kind that can hold pictures has to be added both
// here and in collect.
bool mayHoldPicture(const FieldType& type) {
    if (type.kind == FieldKind::Picture || type.kind == FieldKind::Record) return true;
    return type.kind == FieldKind::Array && type.element && mayHoldPicture(*type.element);
}

}  // namespace

std::vector<const Picture*> scenePictures(const Engine& engine) {
    std::set<const Picture*> found;
    for (const SceneObject* object : engine.objects()) {
        for (const auto& component : object->components()) {
            const ClassInfo& info = component->classInfo();
            nlohmann::json values;  // read once, only for classes that can hold a picture
            for (const auto& field : info.fields()) {
                if (!mayHoldPicture(field.type)) continue;
                if (values.is_null()) values = info.inspect(*component);
                collect(field.type, values[field.name], engine.assets(), found);
            }
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace platform
