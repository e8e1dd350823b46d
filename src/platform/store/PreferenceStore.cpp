// Loading, validating and atomically rewriting the preference file.
#include "platform/store/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Values = std::map<std::string, std::variant<int32_t, std::string>>;

constexpr int FormatVersion = 1;
constexpr const char* TemporaryMarker = ".tmp-";

std::string quoted(const std::string& text) { return json(text).dump(-1, ' ', true, json::error_handler_t::replace); }

// Fills values from the file's bytes; returns what is wrong with them, empty when nothing is.
std::string parseValues(const std::string& bytes, Values& values) {
    json document;
    try {
        document = json::parse(bytes);
    } catch (const json::parse_error& e) {
        return "not valid JSON (error at byte " + std::to_string(e.byte) + ")";
    }
    if (!document.is_object()) return "the top level is not a JSON object";
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || *version != FormatVersion)
        return "\"version\" is missing or not " + std::to_string(FormatVersion);
    const auto stored = document.find("values");
    if (stored == document.end() || !stored->is_object()) return "\"values\" is missing or not an object";
    for (const auto& [key, entry] : stored->items()) {
        const std::string where = "value " + quoted(key);
        if (!entry.is_object() || entry.size() != 1)
            return where + " is not {\"int\": number} or {\"text\": string}";
        if (const auto number = entry.find("int"); number != entry.end()) {
            if (!number->is_number_integer()) return where + ": \"int\" holds " + number->dump() + ", not an integer";
            const bool fits = number->is_number_unsigned()
                                  ? number->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                  : number->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                        number->get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits) return where + ": " + number->dump() + " is outside the 32-bit integer range";
            values[key] = static_cast<int32_t>(number->get<int64_t>());
        } else if (const auto text = entry.find("text"); text != entry.end()) {
            if (!text->is_string()) return where + ": \"text\" holds " + text->dump() + ", not a string";
            values[key] = text->get<std::string>();
        } else {
            return where + " is not {\"int\": number} or {\"text\": string}";
        }
    }
    return {};
}

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames without ever replacing an existing target.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // The file system cannot refuse to replace; check first instead.
    std::error_code ec;
    if (fs::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

fs::path directoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

json toJson(const std::variant<int32_t, std::string>& value) {
    return std::visit([](const auto& v) { return json(v); }, value);
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
    std::error_code ec;
    fs::create_directories(directoryOf(file_), ec);
    if (ec) log_.error("cannot create the preference directory " + directoryOf(file_).string() + ": " + ec.message());
    removeStaleTemporaries();
    load();
}

fs::path PreferenceStore::defaultPath() {
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        const passwd* user = home && *home ? nullptr : ::getpwuid(::getuid());
        base = fs::path(home && *home ? home : user ? user->pw_dir : ".") / ".local" / "share";
    }
    return base / "pipit" / "preferences.json";
}

void PreferenceStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec) && !ec) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || ec) {
        moveAside("it cannot be read");
        return;
    }
    if (bytes.view().empty()) {
        moveAside("the file is empty");
        return;
    }
    Values values;
    if (const std::string problem = parseValues(bytes.str(), values); !problem.empty()) {
        moveAside(problem);
        return;
    }
    values_ = std::move(values);
}

void PreferenceStore::moveAside(const std::string& problem) {
    const std::string base = file_.string() + ".corrupt-" + localTimestamp();
    fs::path aside = base;
    for (int n = 1; !renameNoReplace(file_, aside); ++n) {
        if (errno != EEXIST) {
            writable_ = false;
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
    for (const auto& entry : fs::directory_iterator(directoryOf(file_), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        pid_t pid = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, error] = std::from_chars(digits, name.data() + name.size(), pid);
        if (error != std::errc{} || end != name.data() + name.size() || pid <= 0) continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.contains(key); }

int32_t PreferenceStore::getInt(const std::string& key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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
    const json written = toJson(value);
    values_[key] = std::move(value);
    unsaved_ = !persist();
    if (observer_) observer_(key, written);
}

void PreferenceStore::flush() {
    if (unsaved_) unsaved_ = !persist();
}

// Temporary file in the same directory, synced, renamed over the file, directory synced: the
// rename is the one instant at which the content changes, and it changes whole.
bool PreferenceStore::persist() {
    if (!writable_) return false;
    json stored = json::object();
    for (const auto& [key, value] : values_) {
        const char* type = std::holds_alternative<int32_t>(value) ? "int" : "text";
        stored[key] = {{type, toJson(value)}};
    }
    const json document = {{"version", FormatVersion}, {"values", stored}};
    const std::string bytes = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    const fs::path temporary = directoryOf(file_) / (file_.filename().string() + TemporaryMarker +
                                                     std::to_string(::getpid()));
    const auto fail = [&](const char* step) {
        const int error = errno;
        ::unlink(temporary.c_str());
        log_.error("cannot save preferences to " + file_.string() + ": " + step + " failed (" +
                   std::strerror(error) + ")");
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating the temporary file");
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return fail("writing the temporary file");
    }
    if (::close(fd) != 0) return fail("closing the temporary file");
    if (::rename(temporary.c_str(), file_.c_str()) != 0) return fail("renaming it over the file");
    if (!syncDirectory(directoryOf(file_))) return fail("syncing the directory");
    return true;
}

}  // namespace platform
