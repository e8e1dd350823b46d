// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/ClassReference.h"

#include <set>
#include <sstream>
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace platform {

namespace {

// The record a field holds, itself or as the element of an array (of arrays).
const RecordInfo* recordOf(const FieldType& type) {
    // Steps through the arrays to the innermost element, so an array of arrays of a record yields
    // that record. An array without an element type stops the loop and gives null.
    const FieldType* t = &type;
    while (t->kind == FieldKind::Array && t->element) t = t->element.get();
    return t->kind == FieldKind::Record ? t->record : nullptr;
}

// Keeps the order of registration and calls itself for the fields of a record. A record must
// therefore not contain itself, directly or through an array, or this would not end.
nlohmann::json fieldsJson(const std::vector<FieldInfo>& fields) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& f : fields) {
        nlohmann::json field = {{"name", f.name}, {"type", f.type.describe()}, {"authored", f.authored}};
        // The "record" key is left out for other fields, and writeFields relies on its absence to
        // know there is nothing to indent.
        if (const RecordInfo* record = recordOf(f.type))
            field["record"] = {{"name", record->name()}, {"fields", fieldsJson(record->fields())}};
        out.push_back(std::move(field));
    }
    return out;
}

const char* argumentName(ArgKind kind) {
    // These words are values in the JSON, and text() compares against "text" and "object", so a
    // change here must be made there too.
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Text: return "text";
        case ArgKind::Object: return "object";
    }
    return "?";
}

std::string number(double value) {
    // A stream prints up to six significant digits without trailing zeros: 2.5 gives "2.5" and 3
    // gives "3", where std::to_string would give "2.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string quotedList(const nlohmann::json& names) {
    // The names "a" and "b" come out as `a`, `b`; an empty array gives an empty text. Each item
    // must be a string, or get_ref throws.
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += ", ";
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "`" + string&&.
        out += '`';
        out += n.get_ref<const std::string&>();
        out += '`';
    }
    return out;
}

// The fields of one kind (set by a scene, or run-time state), a record's fields indented under it;
// a record's run-time state is rare, so it is marked where it is rather than given a list.
void writeFields(std::ostream& out, const nlohmann::json& fields, bool authored, const std::string& indent,
                 const char* mark = "") {
    for (const auto& f : fields) {
        // One call writes one kind only, so text() calls this twice, once under each heading.
        if (f["authored"].get<bool>() != authored) continue;
        out << indent << "- `" << f["name"].get<std::string>() << "`: " << f["type"].get<std::string>() << mark << "\n";
        if (!f.contains("record")) continue;
        // Both kinds of a record's fields follow its own line, whichever kind the record itself
        // is. Settable ones come first, and only the run-time ones get the mark.
        writeFields(out, f["record"]["fields"], true, indent + "  ");
        writeFields(out, f["record"]["fields"], false, indent + "  ", " (run-time state)");
    }
}

// Lets text() leave out a heading that would have no fields under it.
bool anyOf(const nlohmann::json& fields, bool authored) {
    for (const auto& f : fields)
        if (f["authored"].get<bool>() == authored) return true;
    return false;
}

void writeSounds(std::ostream& out, const std::string& bank, const nlohmann::json& use) {
    out << "\nSounds from `" << bank << "`:\n\n";
    // The names no other line says: an intro, a series line or a positioned record is listed there.
    std::set<std::string> told;
    if (use.contains("intros"))
        for (const auto& [name, cover] : use["intros"].items()) told.insert(name);
    if (use.contains("series"))
        for (const auto& s : use["series"]) told.insert(s["names"].begin(), s["names"].end());
    // Each position is a pair of index and name, so p[1] is the name.
    if (use.contains("positions"))
        for (const auto& p : use["positions"]) told.insert(p[1].get<std::string>());
    // With names a, b and c, and a series of b and c, only a is left for the "plays" line. If
    // every name is told elsewhere, that line is dropped.
    nlohmann::json plain = nlohmann::json::array();
    if (use.contains("names"))
        for (const auto& n : use["names"])
            if (!told.count(n.get<std::string>())) plain.push_back(n);
    if (!plain.empty()) out << "- plays " << quotedList(plain) << "\n";
    if (use.contains("optional")) out << "- plays, if the content has them, " << quotedList(use["optional"]) << "\n";
    if (use.contains("intros"))
        for (const auto& [name, cover] : use["intros"].items())
            out << "- introduction `" << name << "`, under a cover that stays up " << number(cover.get<double>()) << " s\n";
    if (use.contains("series"))
        for (const auto& s : use["series"])
            out << "- says " << quotedList(s["names"]) << " one after another, "
                << number(s["secondsApart"].get<double>()) << " s apart\n";
    if (use.contains("positions")) {
        out << "- reads by index:";
        // The first item follows the colon after a space and later ones after a comma, as in
        // "reads by index: 0 `a`, 1 `b`".
        const char* separator = " ";
        for (const auto& p : use["positions"]) {
            out << separator << p[0].get<int>() << " `" << p[1].get<std::string>() << "`";
            separator = ", ";
        }
        out << "\n";
    }
    if (use.contains("minimumRecords")) out << "- needs at least " << use["minimumRecords"].get<int>() << " records\n";
    if (use.contains("argumentOf"))
        out << "- plays the sound the text argument of " << quotedList(use["argumentOf"]) << " names\n";
}

}  // namespace

nlohmann::json ClassReference::json() const {
    nlohmann::json out = nlohmann::json::object();
    // all() goes by name, and nlohmann's default object sorts its keys as well, so the same
    // registrations give the same listing in every run.
    for (const ClassInfo* info : registry_.all()) {
        nlohmann::json operations = nlohmann::json::array();
        for (const auto& [name, op] : info->ops()) operations.push_back({{"name", name}, {"argument", argumentName(op.arg)}});
        // Starting from an explicit object makes a class without sounds show {} rather than null;
        // `operations` likewise starts as an empty array.
        nlohmann::json sounds = nlohmann::json::object();
        for (const auto& [bank, use] : info->sounds()) sounds[bank] = use.toJson();
        out[info->name()] = {{"fields", fieldsJson(info->fields())}, {"operations", std::move(operations)},
                             {"sounds", std::move(sounds)}};
    }
    return out;
}

std::string ClassReference::text() const {
    // The Markdown is made from the JSON, not from the registry again, so the two forms cannot
    // disagree. A new key in json() shows up here only once it is written out below.
    const nlohmann::json classes = json();
    std::ostringstream out;
    out << "# Component classes\n\n"
        << "Every class a scene file may name in an object's `components`, as the app registers it: the\n"
        << "fields a scene sets, with their types; its run-time state, which a scene cannot set (the harness's\n"
        << "`inspect` reads both); the operations a button binding, a timed call or a script may call, with\n"
        << "the argument each takes; and the sounds it plays from each bank, which the content build checks\n"
        << "the catalog against.\n\n";
    if (!note_.empty()) out << note_ << "\n\n";
    out << "Written by `pipit --list-classes` (`--json` for the same as JSON); the build writes it as\n"
        << "`build/docs/classes.md`, and it is installed with the app's documentation.\n";
    for (const auto& [name, c] : classes.items()) {
        out << "\n## " << name << "\n";
        if (anyOf(c["fields"], true)) {
            out << "\nFields a scene sets:\n\n";
            writeFields(out, c["fields"], true, "");
        }
        if (anyOf(c["fields"], false)) {
            out << "\nRun-time state:\n\n";
            writeFields(out, c["fields"], false, "");
        }
        if (!c["operations"].empty()) {
            out << "\nOperations:\n\n";
            for (const auto& op : c["operations"]) {
                const std::string argument = op["argument"].get<std::string>();
                // An operation that takes no argument gets no suffix.
                out << "- `" << op["name"].get<std::string>() << "`"
                    << (argument == "text" ? " (a text)" : argument == "object" ? " (a scene object)" : "") << "\n";
            }
        }
        for (const auto& [bank, use] : c["sounds"].items()) writeSounds(out, bank, use);
        // Without this line, a class with nothing registered would be a bare heading.
        if (c["fields"].empty() && c["operations"].empty() && c["sounds"].empty())
            out << "\nNo fields, operations or sounds.\n";
    }
    return out.str();
}

}  // namespace platform
