// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a plain record type (such as Sound), read and written through the same table as
// component fields.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/FieldType.h"

namespace platform {

class FieldReader;

struct FieldInfo {
    std::string name;
    FieldType type;
    bool authored = true;  // false: run-time state, readable by the harness but not set by scenes
    // owner is the most-derived object (record or component) the field belongs to.
    std::function<void(void* owner, const nlohmann::json&, FieldReader&)> read;
    std::function<nlohmann::json(const void* owner)> write;
};

class RecordInfo {
public:
    explicit RecordInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(const std::string& name) const;
    void addField(FieldInfo info) { fields_.push_back(std::move(info)); }

private:
    std::string name_;
    std::vector<FieldInfo> fields_;
};

}  // namespace platform
