// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Assets.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "platform/core/BoundedJson.h"
#include "platform/core/ManifestReader.h"
#include "platform/os/FileSystem.h"

namespace platform {

namespace {

// Whether `relative` names a file inside the folder it is read against: not empty, not absolute,
// and no part of it "..". Checked on the text, since paths here use '/' alone.
std::string insideProblem(const std::string& relative, const std::filesystem::path& dir) {
    // front() is read only after the empty check, because calling it on an empty string is
    // undefined.
    if (relative.empty() || relative.front() == '/') return "must be a path inside " + dir.string();
    // Takes the text part by part. For "a/.." the parts are "a" (0 to 1) and ".." (2 to 4), which
    // is refused. Only a whole part counts, so "..a" passes. `<=` admits the empty part after a
    // trailing '/', where compare accepts a start equal to the size.
    for (size_t from = 0; from <= relative.size();) {
        const size_t to = std::min(relative.find('/', from), relative.size());
        if (relative.compare(from, to - from, "..") == 0) return "must be a path inside " + dir.string() + " (no '..')";
        from = to + 1;
    }
    return {};
}

}  // namespace

std::string AssetCatalog::load(const std::filesystem::path& dir) {
    // Set before anything can fail, so directory() names the folder even after an error. The maps
    // are not cleared here either: entries of an earlier load stay unless replaced by id, and
    // entries added before an error remain.
    dir_ = dir;
    const auto file = dir / "manifest.json";
    std::string text;
    switch (FileSystem::readRegularFile(file, text)) {
        case FileSystem::Read::Ok: break;
        case FileSystem::Read::Missing: return file.string() + ": no such file (has the content build run?)";
        case FileSystem::Read::NotRegular: return file.string() + ": is not a file";
        case FileSystem::Read::Failed: return file.string() + ": cannot be read (" + std::strerror(errno) + ")";
    }
    ManifestReader manifest;
    // Two handlers are needed: TooDeep derives from std::runtime_error, not from nlohmann's
    // exception, so the first would let it through.
    try {
        BoundedJson::parse(text, manifest);
    } catch (const nlohmann::json::exception& e) {
        return file.string() + ": not valid JSON: " + e.what();
    } catch (const BoundedJson::TooDeep& e) {
        return file.string() + ": " + e.what();
    }
    if (!manifest.topIsObject()) return file.string() + ": must hold one JSON object";
    // Every number is checked before it is converted, and every file must lie inside the folder.
    const auto fail = [&](const std::string& kind, const std::string& id, const char* field, const std::string& what) {
        return file.string() + ": " + kind + " '" + id + "': '" + field + "' " + what;
    };
    // The sections are checked in this order, each entry in the order of its name, whatever the file's order.
    const auto section = [&](ManifestReader::Section s, std::string& error) -> ManifestReader::SectionEntries* {
        auto& entries = manifest.section(s);
        // A null result has two meanings: an absent section leaves `error` empty and the load goes
        // on, while one of the wrong shape sets it. That is why `error` is tested after each
        // section.
        if (!entries.given) return nullptr;
        if (!entries.object) error = file.string() + ": '" + ManifestReader::kSectionNames[s] + "' must map names to entries";
        return entries.object ? &entries : nullptr;
    };
    // `dir / relative` without a path's parts: the same text, built once for every entry.
    const std::string folder = dir.empty() ? std::string() : dir.has_filename() ? dir.string() + '/' : dir.string();
    const auto assetFile = [&](const ManifestReader::Entry& entry, AssetPath& to) -> std::string {
        // The order matters: `file` must be known to exist before it is dereferenced, and to be a
        // string before get_ref, which throws on another type.
        if (!entry.object || !entry.file || !entry.file->is_string()) return "must be a file name";
        const auto& relative = entry.file->get_ref<const std::string&>();
        if (auto bad = insideProblem(relative, dir); !bad.empty()) return bad;
        to = folder + relative;
        return {};
    };
    const auto side = [](const std::optional<nlohmann::json>& v, int& to) {
        if (!v) return true;  // not given: not checked against the file
        // The range is tested as long long, before narrowing to int, so 65535 passes and 65536 is
        // refused rather than cut. A value written as 3.0 is a float in JSON terms and is refused
        // too.
        if (!v->is_number_integer() || v->get<long long>() < 1 || v->get<long long>() > kMaxPictureSide) return false;
        to = v->get<int>();
        return true;
    };
    std::string error;
    if (auto* pictures = section(ManifestReader::kPictures, error)) {
        for (auto& [id, entry] : pictures->entries) {
            Picture picture{id, {}, 0, 0};
            if (auto bad = assetFile(entry, picture.file); !bad.empty()) return fail("picture", id, "file", bad);
            // Width goes first, so it is the one named when both are wrong. A side that is not
            // given keeps the 0 set above.
            for (const auto& [field, given, to] :
                 {std::tuple{"width", &entry.width, &picture.width}, std::tuple{"height", &entry.height, &picture.height}})
                if (!side(*given, *to))
                    return fail("picture", id, field, "must be a whole number from 1 to " + std::to_string(kMaxPictureSide));
            if (!entry.strokesProblem.empty()) return fail("picture", id, "strokes", entry.strokesProblem);
            // Moving the strokes out empties the manifest's entry, which is why this section is
            // walked through a non-const pointer. Nothing reads the entry afterwards.
            picture.strokes = std::move(entry.strokes);
            addPicture(std::move(picture));
        }
    }
    if (!error.empty()) return error;
    if (const auto* clips = section(ManifestReader::kClips, error)) {
        for (const auto& [id, entry] : clips->entries) {
            AudioClip clip{id, {}, 0};
            if (auto bad = assetFile(entry, clip.file); !bad.empty()) return fail("clip", id, "file", bad);
            // A missing length becomes JSON null and fails the number test below, so a clip must
            // give its length, unlike a picture its sides.
            const auto& length = entry.length ? *entry.length : nlohmann::json();
            // is_number comes first because get<double> throws on other types. Both ends are
            // allowed: 0 and 86400 seconds pass. The cast to int in the message prints "86400"
            // without decimals.
            if (!length.is_number() || !std::isfinite(length.get<double>()) || length.get<double>() < 0 ||
                length.get<double>() > kMaxClipSeconds)
                return fail("clip", id, "length", "must be a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxClipSeconds)));
            clip.length = length.get<double>();
            addClip(std::move(clip));
        }
    }
    if (!error.empty()) return error;
    if (const auto* fonts = section(ManifestReader::kFonts, error)) {
        for (const auto& [id, entry] : fonts->entries) {
            Font font{id, {}};
            if (auto bad = assetFile(entry, font.file); !bad.empty()) return fail("font", id, "file", bad);
            addFont(std::move(font));
        }
    }
    // Still empty unless the fonts section was given but is not an object.
    return error;
}

// Null for an unknown id. The pointer leads into a std::map, so it stays valid while other entries
// are added; adding the same id again changes the picture it points to. clip() and font() work
// alike.
const Picture* AssetCatalog::picture(const std::string& id) const {
    auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second;
}

const AudioClip* AssetCatalog::clip(const std::string& id) const {
    auto it = clips_.find(id);
    return it == clips_.end() ? nullptr : &it->second;
}

const Font* AssetCatalog::font(const std::string& id) const {
    auto it = fonts_.find(id);
    return it == fonts_.end() ? nullptr : &it->second;
}

// A load adds in the order of names, so the end is where each goes.
const Picture& AssetCatalog::addPicture(Picture picture) {
    // The key is copied out first, because the next line moves the picture that holds it.
    auto id = picture.id;
    // The end is only a hint: an id that belongs elsewhere still lands in its right place, just
    // more slowly. An id already present has its picture replaced.
    return pictures_.insert_or_assign(pictures_.end(), id, std::move(picture))->second;
}

const AudioClip& AssetCatalog::addClip(AudioClip clip) {
    auto id = clip.id;
    return clips_.insert_or_assign(clips_.end(), id, std::move(clip))->second;
}

const Font& AssetCatalog::addFont(Font font) {
    auto id = font.id;
    return fonts_.insert_or_assign(fonts_.end(), id, std::move(font))->second;
}

}  // namespace platform
