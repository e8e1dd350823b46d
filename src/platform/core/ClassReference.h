// SPDX-License-Identifier: GPL-3.0-or-later
// What the class registry knows of every class, for the people who write scenes: its fields with
// their types (and the fields of the records they hold), which of them a scene sets, its
// operations with the argument each takes, and the sounds it plays from each bank.
// `pipit --list-classes [--json]` prints it, and the built docs/classes.md is its text, so the reference is
// made from the same registrations the scene loader and the harness use.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace platform {

class ClassRegistry;

class ClassReference {
public:
    // `note`: what the app adds to the text's opening, such as operations that are made from its
    // content and so are not listed (a paragraph of Markdown, or nothing).
    explicit ClassReference(const ClassRegistry& registry, std::string note = {})
        : registry_(registry), note_(std::move(note)) {}

    // {class: {"fields": [{"name", "type", "authored", "record"?}], "operations": [{"name", "argument"}],
    //          "sounds": {bank class: SoundUse as JSON}}}, every class, by name. "record" holds the
    // fields of a record a field is, or is an array of: {"name", "fields"}.
    nlohmann::json json() const;
    // The same as Markdown: a section a class.
    std::string text() const;

private:
    const ClassRegistry& registry_;
    std::string note_;
};

}  // namespace platform
