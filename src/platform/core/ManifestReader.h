// SPDX-License-Identifier: GPL-3.0-or-later
// The asset manifest read in one pass of parser events, keeping of each entry only the fields the
// catalog checks: a whole document tree of a large manifest costs more to build and to free than
// the catalog itself. What it keeps is what that tree would answer: a later entry or field of the
// same name replaces an earlier one, and entries come out sorted by name, so the catalog reports
// the same first problem whatever the order of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class ManifestReader {
public:
    enum Section : uint8_t { kPictures, kClips, kFonts, kSections };
    static constexpr std::array<const char*, kSections> kSectionNames{"pictures", "clips", "fonts"};

    struct Entry {
        bool object = false;  // false: the entry is not a JSON object
        // The fields as given; a list or an object given here is kept as `true`, which no check takes.
        std::optional<nlohmann::json> file, width, height, length;
        std::vector<std::vector<Vec2>> strokes;  // as read while no problem was found
        std::string strokesProblem;              // the first one, empty when none
    };

    struct SectionEntries {
        bool given = false;
        bool object = false;
        std::map<std::string, Entry> entries;
    };

    bool topIsObject() const { return topIsObject_; }
    const SectionEntries& section(Section s) const { return sections_[s]; }
    SectionEntries& section(Section s) { return sections_[s]; }

    // The parser's events (nlohmann's SAX interface).
    bool null();
    bool boolean(bool value);
    bool number_integer(nlohmann::json::number_integer_t value);
    bool number_unsigned(nlohmann::json::number_unsigned_t value);
    bool number_float(nlohmann::json::number_float_t value, const std::string& text);
    bool string(std::string& value);
    bool binary(nlohmann::json::binary_t& value);
    bool start_object(std::size_t size);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t size);
    bool end_array();
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;  // the same exception a whole-tree parse throws, with the same text
    }

private:
    // What the value being read belongs to: the document itself, the top object's members, ...
    enum class Level : uint8_t { Document, Top, Section, Entry, Strokes, Stroke, Point, Skipped };
    enum class Field : uint8_t { Other, File, Width, Height, Length, Strokes };

    Level here() const { return levels_.empty() ? Level::Document : levels_.back(); }
    bool scalar(nlohmann::json&& value);
    bool structured(bool object);
    void newEntry(bool object);
    void strokesProblem(const std::string& what);

    std::array<SectionEntries, kSections> sections_;
    bool topIsObject_ = false;
    std::vector<Level> levels_;
    std::optional<Section> topKey_;  // the section the top object's key names, if any
    std::string entryName_;
    Entry* entry_ = nullptr;
    Field field_ = Field::Other;  // the field the entry's key names
    size_t strokes_ = 0;          // strokes begun in the entry's list
    size_t points_ = 0;           // points begun in the stroke being read
    size_t coords_ = 0;           // numbers in the point being read
    bool pointOk_ = true;
    Vec2 point_{};
    std::vector<Vec2> strokePoints_;
};

}  // namespace platform
