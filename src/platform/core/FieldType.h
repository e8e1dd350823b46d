// SPDX-License-Identifier: GPL-3.0-or-later
// The type of an authored or run-time field, as the class registry describes it.
#pragma once

#include <memory>
#include <string>

namespace platform {

class RecordInfo;

enum class FieldKind { Int, Float, Bool, Text, Color, Vec2, Vec3, Picture, Clip, Object, Component, Prefab, Array, Record };

struct FieldType {
    FieldType(FieldKind k = FieldKind::Int, const RecordInfo* r = nullptr, std::string c = {},
              std::shared_ptr<const FieldType> e = nullptr)  // NOLINT: implicit from a kind reads well
        : kind(k), record(r), componentClass(std::move(c)), element(std::move(e)) {}

    FieldKind kind = FieldKind::Int;
    const RecordInfo* record = nullptr;           // for Record
    std::string componentClass;                   // for Component
    std::shared_ptr<const FieldType> element;     // for Array

    std::string describe() const;
};

}  // namespace platform
