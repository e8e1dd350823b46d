// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/ManifestReader.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

// How far a stroke's point may lie from the picture's origin.
constexpr double kMaxReach = 1e6;

}  // namespace

// Every value that is not a list or object goes through scalar(), so the place it belongs to is
// decided in one switch. Returning true tells the parser to go on; false would stop it.
bool ManifestReader::null() { return scalar(nlohmann::json()); }
bool ManifestReader::boolean(bool value) { return scalar(nlohmann::json(value)); }
bool ManifestReader::number_integer(nlohmann::json::number_integer_t value) { return scalar(nlohmann::json(value)); }
bool ManifestReader::number_unsigned(nlohmann::json::number_unsigned_t value) { return scalar(nlohmann::json(value)); }
bool ManifestReader::number_float(nlohmann::json::number_float_t value, const std::string&) {
    return scalar(nlohmann::json(value));
}
// JSON text has no binary values, but the SAX interface asks for this event. It counts as a value
// that is not a number.
bool ManifestReader::binary(nlohmann::json::binary_t&) { return scalar(nlohmann::json(false)); }

bool ManifestReader::string(std::string& value) {
    // Only an entry's own fields keep a text; anywhere else a text only counts as "not a number".
    if (here() == Level::Entry && field_ != Field::Other) return scalar(nlohmann::json(std::move(value)));
    return scalar(nlohmann::json(false));
}

bool ManifestReader::start_object(std::size_t) { return structured(true); }
bool ManifestReader::start_array(std::size_t) { return structured(false); }

// A key is only remembered here; the value event that follows uses it to choose a section, an
// entry name or a field.
bool ManifestReader::key(std::string& name) {
    switch (here()) {
        case Level::Top:
            // Without the reset, an unknown key after "clips" would still point at clips, and its
            // value would replace that section.
            topKey_.reset();
            for (size_t s = 0; s < kSections; ++s)
                if (name == kSectionNames[s]) topKey_ = static_cast<Section>(s);
            break;
        case Level::Section: entryName_ = std::move(name); break;
        case Level::Entry:
            field_ = name == "file"      ? Field::File
                     : name == "width"   ? Field::Width
                     : name == "height"  ? Field::Height
                     : name == "length"  ? Field::Length
                     : name == "strokes" ? Field::Strokes
                                         : Field::Other;
            break;
        // Objects found inside strokes or points are entered as Skipped, so their keys end here
        // and change nothing.
        default: break;
    }
    return true;
}

// Needs topKey_ and entryName_ to be set: Level::Section is entered only when topKey_ names a
// section, and a key comes before each member's value.
void ManifestReader::newEntry(bool object) {
    // A second entry of the same name replaces the first, as a later member of an object does.
    // The content build writes names in order, so the end is where each goes.
    auto& entries = sections_[*topKey_].entries;
    // The end is only a hint; a name out of order still lands in its sorted place. Assigning a
    // fresh Entry drops all fields of a duplicate. The pointer stays good while other entries are
    // added, because map nodes do not move.
    entry_ = &entries.insert_or_assign(entries.end(), entryName_, Entry{})->second;
    entry_->object = object;
}

// The stroke is already counted when this is called, hence the - 1: a problem in the third stroke,
// with strokes_ at 3, reads "[2] ...". A fault of the whole field is set directly, without an
// index.
void ManifestReader::strokesProblem(const std::string& what) {
    if (!entry_->strokesProblem.empty()) return;  // the first one is reported
    auto& problem = entry_->strokesProblem;
    problem.append("[").append(std::to_string(strokes_ - 1)).append("] ").append(what);
}

bool ManifestReader::scalar(nlohmann::json&& value) {
    switch (here()) {
        case Level::Document: topIsObject_ = false; break;
        case Level::Top:
            // Assigning the whole struct also drops the entries of an earlier section with the
            // same key.
            if (topKey_) sections_[*topKey_] = {true, false, {}};
            break;
        case Level::Section: newEntry(false); break;
        case Level::Entry:
            switch (field_) {
                case Field::File: entry_->file = std::move(value); break;
                case Field::Width: entry_->width = std::move(value); break;
                case Field::Height: entry_->height = std::move(value); break;
                case Field::Length: entry_->length = std::move(value); break;
                case Field::Strokes:
                    entry_->strokes.clear();
                    entry_->strokesProblem = "must be a list of strokes";
                    break;
                case Field::Other: break;
            }
            break;
        case Level::Strokes:
            // A value that is no list still takes an index, so in [5, [[0, 0]]] the problem is
            // reported for [0].
            ++strokes_;
            strokesProblem("must be a list of points");
            break;
        case Level::Stroke:
            ++points_;
            strokesProblem("has a point that is not [x, y] within a picture's reach");
            break;
        case Level::Point:
            // The type is tested first because get<double>() throws on anything but a number. A
            // coordinate of exactly 1e6 passes in either direction.
            if (!value.is_number() || std::fabs(value.get<double>()) > kMaxReach) pointOk_ = false;
            else if (coords_ == 0) point_.x = value.get<float>();
            else if (coords_ == 1) point_.y = value.get<float>();
            // Counted past two as well: [1, 2, 3] ends with coords_ at 3, which end_array()
            // refuses.
            ++coords_;
            break;
        case Level::Skipped: break;
    }
    return true;
}

// Opens a list or object and works out what its contents belong to. Exactly one level is pushed
// for each start, Skipped included, so the single pop at each end keeps the stack in step.
bool ManifestReader::structured(bool object) {
    Level inside = Level::Skipped;
    switch (here()) {
        case Level::Document:
            topIsObject_ = object;
            if (object) inside = Level::Top;
            break;
        case Level::Top:
            if (topKey_) {
                sections_[*topKey_] = {true, object, {}};
                if (object) inside = Level::Section;
            }
            break;
        case Level::Section:
            newEntry(object);
            if (object) inside = Level::Entry;
            break;
        case Level::Entry:
            switch (field_) {
                case Field::File: entry_->file = true; break;
                case Field::Width: entry_->width = true; break;
                case Field::Height: entry_->height = true; break;
                case Field::Length: entry_->length = true; break;
                case Field::Strokes:
                    // A repeated "strokes" key starts over, so neither strokes nor a problem from
                    // the earlier value remain.
                    entry_->strokes.clear();
                    entry_->strokesProblem.clear();
                    strokes_ = 0;
                    if (object) entry_->strokesProblem = "must be a list of strokes";
                    else inside = Level::Strokes;
                    break;
                case Field::Other: break;
            }
            break;
        case Level::Strokes:
            ++strokes_;
            points_ = 0;
            // end_array() may have moved this vector away, so it is brought back to a known empty
            // state before the next stroke.
            strokePoints_.clear();
            if (object) strokesProblem("must be a list of points");
            else inside = Level::Stroke;
            break;
        case Level::Stroke:
            ++points_;
            coords_ = 0;
            pointOk_ = true;
            if (object) strokesProblem("has a point that is not [x, y] within a picture's reach");
            else inside = Level::Point;
            break;
        case Level::Point:
            // A nested value spoils the point, as in [[1, 2], 3]; its own contents are read as
            // Skipped.
            pointOk_ = false;
            ++coords_;
            break;
        case Level::Skipped: break;
    }
    levels_.push_back(inside);
    return true;
}

bool ManifestReader::end_object() {
    levels_.pop_back();
    return true;
}

bool ManifestReader::end_array() {
    // Read before the pop, since it tells whether a point or a stroke has just been completed.
    const Level ended = levels_.back();
    levels_.pop_back();
    if (ended == Level::Point) {
        if (!pointOk_ || coords_ != 2) strokesProblem("has a point that is not [x, y] within a picture's reach");
        else strokePoints_.push_back(point_);
    } else if (ended == Level::Stroke) {
        // An empty list is no stroke. After the first problem no further stroke is added, though
        // those read before it stay in the entry.
        if (points_ == 0) strokesProblem("must be a list of points");
        else if (entry_->strokesProblem.empty()) entry_->strokes.push_back(std::move(strokePoints_));
    }
    return true;
}

}  // namespace platform
