// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/PreferenceFile.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"

namespace platform {

namespace {

using nlohmann::json;

// Turns a preference file's bytes into a map of typed values and back. parse() checks the document
// from the outside in and returns the first problem as text, while format() writes the shape that
// parse() accepts. Both use this version number, so raising it makes parse() refuse files written
// before.
constexpr int FormatVersion = 1;

std::string quotedKey(const std::string& key) { return BoundedJson::describe(json(key), 60); }

json toJson(const PreferenceFile::Value& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

}  // namespace

std::string PreferenceFile::parse(std::string_view bytes, Values& values) {
    json document;
    try {
        document = BoundedJson::parse(bytes);
    } catch (const json::parse_error& e) {
        return "not valid JSON (error at byte " + std::to_string(e.byte) + ")";
    } catch (const json::exception&) {
        // parse_error derives from json::exception, so it has to be caught first or the byte
        // position would be lost.
        return "not valid JSON (a number out of range)";
    } catch (const BoundedJson::TooDeep& e) {
        return e.what();
    }
    if (!document.is_object()) return "the top level is not a JSON object";
    const auto version = document.find("version");
    // The integer test comes before the comparison because 1.0 would compare equal to 1.
    if (version == document.end() || !version->is_number_integer() || *version != FormatVersion)
        return "\"version\" is missing or not " + std::to_string(FormatVersion);
    const auto stored = document.find("values");
    if (stored == document.end() || !stored->is_object()) return "\"values\" is missing or not an object";
    for (const auto& [key, entry] : stored->items()) {
        const std::string where = "value " + quotedKey(key);
        // Exactly one member, so an entry cannot hold both "int" and "text".
        if (!entry.is_object() || entry.size() != 1)
            return where + " is not {\"int\": number} or {\"text\": string}";
        if (const auto number = entry.find("int"); number != entry.end()) {
            if (!number->is_number_integer())
                return where + ": \"int\" holds " + BoundedJson::describe(*number) + ", not an integer";
            // The library keeps parsed non-negative integers as unsigned. Read as int64_t,
            // 18446744073709551615 would turn into -1 and pass the range test, so each kind is
            // compared in its own type.
            const bool fits = number->is_number_unsigned()
                                  ? number->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                  : number->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                        number->get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) return where + ": " + BoundedJson::describe(*number) + " is outside the 32-bit integer range";
            // Entries stored before a later one fails stay in values, so a caller must drop the
            // map when a problem is returned.
            values[key] = static_cast<int32_t>(number->get<int64_t>());
        } else if (const auto text = entry.find("text"); text != entry.end()) {
            if (!text->is_string()) return where + ": \"text\" holds " + BoundedJson::describe(*text) + ", not a string";
            values[key] = text->get<std::string>();
        } else {
            return where + " is not {\"int\": number} or {\"text\": string}";
        }
    }
    return {};
}

std::string PreferenceFile::format(const Values& values) {
    // Starts as an object, not null, so that an empty store is written as "values": {}, which
    // parse() accepts.
    json stored = json::object();
    for (const auto& [key, value] : values) {
        const char* type = std::holds_alternative<int32_t>(value) ? "int" : "text";
        // The inner pair becomes an object with one member, such as {"int": 5}.
        stored[key] = {{type, toJson(value)}};
    }
    const json document = {{"version", FormatVersion}, {"values", stored}};
    // The default error handler would throw on text that is not UTF-8.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace platform
