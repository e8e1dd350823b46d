// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/FieldCodec.h"

namespace platform {

// Converts between JSON and a record's declared fields, and puts field types into words for
// messages. Reading walks the keys of the JSON object, so a field the file leaves out keeps the
// value it had, while writing walks the declared fields, run-time ones included. Problems go to
// the reader, and the loop then carries on with the next key.
void codec_detail::expectFile(FieldReader& reader, const char* kind, const std::string& id,
                              const std::filesystem::path& file) {
    if (!reader.checksFiles()) return;
    std::error_code error;
    // With the error_code overload a failed lookup counts as missing instead of throwing.
    if (!std::filesystem::is_regular_file(file, error))
        reader.fail(std::string(kind) + " '" + id + "': its file " + file.string() + " is missing");
}

void readRecordFields(const RecordInfo& info, void* owner, const nlohmann::json& j, FieldReader& reader) {
    if (!j.is_object()) {
        reader.fail("expected a " + info.name() + " record (an object of its fields)");
        return;
    }
    for (auto& [key, value] : j.items()) {
        const FieldInfo* field = info.field(key);
        // A run-time field is refused with the same message as an unknown key.
        if (!field || !field->authored) {
            reader.fail("unknown field '" + key + "' of " + info.name());
            continue;
        }
        // Push and pop must pair up, since whatever the codec reports in between is placed by this
        // path.
        reader.push(key);
        field->read(owner, value, reader);
        reader.pop();
    }
}

nlohmann::json writeRecordFields(const RecordInfo& info, const void* owner) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& field : info.fields()) out[field.name] = field.write(owner);
    return out;
}

const FieldInfo* RecordInfo::field(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

std::string FieldType::describe() const {
    switch (kind) {
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Bool: return "bool";
        case FieldKind::Text: return "text";
        case FieldKind::Color: return "colour";
        case FieldKind::Vec2: return "vector2";
        case FieldKind::Vec3: return "vector3";
        case FieldKind::Picture: return "picture";
        case FieldKind::Clip: return "audio clip";
        case FieldKind::Object: return "scene object";
        case FieldKind::Component: return componentClass;
        case FieldKind::Prefab: return "prefab";
        // Recurses, so a vector of int vectors gives "array of array of int".
        case FieldKind::Array: return "array of " + element->describe();
        case FieldKind::Record: return record ? std::string(record->name()) : "record";
    }
    return "?";
}

}  // namespace platform
