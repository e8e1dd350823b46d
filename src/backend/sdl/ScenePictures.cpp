/*
 * Gathers the distinct pictures that live components refer to. Field types are checked first, so
 * that a class unable to hold a picture costs no component walk; the remaining components are
 * turned into JSON values, and type and value are then descended together down to the asset ids.
 */
#include "backend/sdl/ScenePictures.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/RecordInfo.h"

namespace platform {

namespace {

// Field values as the registry writes them: a picture is its asset id.
void collect(const FieldType& type, const nlohmann::json& value, const AssetCatalog& assets,
             std::set<const Picture*>& out) {
    // The declared type leads and the value must match it: an id of the wrong JSON type or unknown
    // to the catalog adds nothing, and neither does a null array.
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
            if (type.record && value.is_object())
                for (const auto& field : type.record->fields())
                    if (value.contains(field.name)) collect(field.type, value[field.name], assets, out);
            break;
        default:
            break;
    }
}

// A record counts without a look at its fields; one without pictures merely yields nothing in
// `collect`.
bool mayHoldPicture(const FieldType& type) {
    if (type.kind == FieldKind::Picture || type.kind == FieldKind::Record) return true;
    return type.kind == FieldKind::Array && type.element && mayHoldPicture(*type.element);
}

}  // namespace

std::vector<const Picture*> scenePictures(const Engine& engine) {
    std::set<const Picture*> found;
    // Only the classes that can hold a picture, and only their components.
    for (const ClassInfo* info : engine.registry().all()) {
        std::vector<const FieldInfo*> fields;
        for (const auto& field : info->fields())
            if (mayHoldPicture(field.type)) fields.push_back(&field);
        if (fields.empty()) continue;
        for (const Component* component : engine.liveComponents(info->type())) {
            const nlohmann::json values = info->inspect(*component);
            for (const FieldInfo* field : fields) collect(field->type, values[field->name], engine.assets(), found);
        }
    }
    // The set drops duplicates but orders by address, so callers get no meaningful order.
    return {found.begin(), found.end()};
}

}  // namespace platform
