// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, validating and atomically rewriting the preference file.
#include "platform/store/PreferenceStore.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/os/FileSystem.h"
#include "platform/store/PreferenceFile.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// persist() names its temporary file with this marker and its process id, and
// removeStaleTemporaries() parses that same shape; change both together.
constexpr const char* TemporaryMarker = ".tmp-";

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A bare file name has an empty parent path, which the directory calls cannot use, so the current
// directory is named explicitly.
fs::path directoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Where a chain of links ends (the name itself when it is no link), so that the file a link names
// is the one rewritten: replacing the link would cut it from its target for good. A link to a
// missing file ends at that file, which the first write makes.
fs::path throughLinks(fs::path file) {
    constexpr int kMostLinks = 40;  // as the system allows in one path
    for (int i = 0; i < kMostLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
        const fs::path target = fs::read_symlink(file, ec);
        if (ec) return file;
        file = target.is_absolute() ? target : directoryOf(file) / target;
    }
    return file;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file, Log& log) : file_(throughLinks(std::move(file))), log_(log) {
    std::error_code ec;
    fs::create_directories(directoryOf(file_), ec);
    if (ec) reportUnsaved("the directory " + directoryOf(file_).string() + " cannot be made (" + ec.message() + ")");
    removeStaleTemporaries();
    load();
}

fs::path PreferenceStore::defaultPath() {
    fs::path base;
    // An unset, empty or relative variable is passed over in favour of the home directory, so the
    // location does not depend on the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute()) {
        base = data;
    } else {
        base = FileSystem::homeDirectory() / ".local" / "share";
    }
    return base / "pipit" / "preferences.json";
}

void PreferenceStore::load() {
    std::string bytes;
    switch (FileSystem::readRegularFile(file_, bytes)) {
        case FileSystem::Read::Missing: return;
        case FileSystem::Read::NotRegular: refuseNonRegular(); return;
        case FileSystem::Read::Failed: moveAside(std::string("it cannot be read (") + std::strerror(errno) + ")"); return;
        case FileSystem::Read::Ok: break;
    }
    if (bytes.empty()) {
        moveAside("the file is empty");
        return;
    }
    Values values;
    if (const std::string problem = PreferenceFile::parse(bytes, values); !problem.empty()) {
        moveAside(problem);
        return;
    }
    values_ = std::move(values);
}

// A folder, a FIFO or a device is not ours to move: it may be anything of the system's.
void PreferenceStore::refuseNonRegular() {
    writable_ = false;
    unsavedReported_ = true;
    log_.error("preference file " + file_.string() +
               " is not a regular file (a folder, a FIFO or a device?); it is left as it is and changes will not be "
               "saved; starting with no preferences");
}

void PreferenceStore::moveAside(const std::string& problem) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file_, ec))) {
        refuseNonRegular();
        return;
    }
    const std::string base = file_.string() + ".corrupt-" + localTimestamp();
    fs::path aside = base;
    for (int n = 1; !FileSystem::renameNoReplace(file_, aside); ++n) {
        if (errno != EEXIST) {
            writable_ = false;
            unsavedReported_ = true;
            log_.error("preference file " + file_.string() + " is unreadable: " + problem +
                       "; it cannot be moved aside (" + std::strerror(errno) +
                       "), so it is left as it is and changes will not be saved; starting with no preferences");
            return;
        }
        aside = base + "-" + std::to_string(n);
    }
    log_.error("preference file " + file_.string() + " is unreadable: " + problem + "; moved it to " +
               aside.string() + " and starting with no preferences");
}

// A temporary file is named after the process writing it; one whose process is gone is litter.
void PreferenceStore::removeStaleTemporaries() const {
    const std::string prefix = file_.filename().string() + TemporaryMarker;
    std::error_code ec;
    // If the directory cannot be opened, the error_code form yields an end iterator and the loop
    // does not run.
    for (const auto& entry : fs::directory_iterator(directoryOf(file_), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, error] = std::from_chars(digits, name.data() + name.size(), pid);
        // The whole suffix must be a positive number: "preferences.json.tmp-4711" gives 4711,
        // while "preferences.json.tmp-47x" stops at the x and is left alone.
        if (error != std::errc{} || end != name.data() + name.size() || pid <= 0) continue;
        // A live process may be between writing its temporary file and renaming it, so its file
        // must stay.
        if (!FileSystem::processExists(pid)) fs::remove(entry.path(), ec);
    }
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.contains(key); }

int32_t PreferenceStore::getInt(const std::string& key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the other type is held, which turns a type mismatch into the fallback
    // instead of an exception.
    const auto* number = std::get_if<int32_t>(&it->second);
    return number ? *number : fallback;
}

std::string PreferenceStore::getString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

void PreferenceStore::setInt(const std::string& key, int32_t value) { set(key, value); }

void PreferenceStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void PreferenceStore::set(const std::string& key, Value value) {
    const nlohmann::json written = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
    values_[key] = std::move(value);
    unsaved_ = deferring_ || !persist();
    if (observer_) observer_(key, written);
}

void PreferenceStore::flush() {
    deferring_ = false;
    if (unsaved_) unsaved_ = !persist();
}

// One clear line for as long as the store cannot be written; a store that comes back and then
// fails again says so again.
void PreferenceStore::reportUnsaved(const std::string& why) {
    if (unsavedReported_) return;
    unsavedReported_ = true;
    log_.error("preferences cannot be saved to " + file_.string() + ": " + why +
               "; changes made now will not be kept after the app closes");
}

// Temporary file in the same directory, synced, renamed over the file, directory synced: the
// rename is the one instant at which the content changes, and it changes whole.
bool PreferenceStore::persist() {
    if (!writable_) return false;
    // The process id keeps two running copies of the app from writing to the same temporary file.
    const fs::path temporary = directoryOf(file_) / (file_.filename().string() + TemporaryMarker +
                                                     std::to_string(FileSystem::processId()));
    // Reads errno when called, so nothing that may change errno can come between the failing step
    // and this call.
    const auto fail = [&](const std::string& step) {
        reportUnsaved(step + " failed (" + std::strerror(errno) + ")");
        return false;
    };
    if (const char* failed = FileSystem::writeNewFile(temporary, PreferenceFile::format(values_)))
        return fail(std::string(failed) + " the temporary file");
    if (!FileSystem::replace(temporary, file_)) {
        // Removing the temporary file may overwrite errno, so the rename's error is kept and put
        // back for the message.
        const int error = errno;
        fs::remove(temporary);
        errno = error;
        return fail("renaming it over the file");
    }
    // By now the new content is in place, but the rename may not survive a power loss. Returning
    // false keeps unsaved_ set, so flush() writes the file again.
    if (!FileSystem::syncDirectory(directoryOf(file_))) return fail("syncing the directory");
    // A full success rearms the report, so a later failure is logged anew.
    unsavedReported_ = false;
    return true;
}

}  // namespace platform
