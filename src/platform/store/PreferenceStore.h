// SPDX-License-Identifier: GPL-3.0-or-later
// The preference store: small integers and texts by exact key, kept in one JSON file that is
// rewritten atomically on every change, so that killing the app at any instant leaves either
// the old or the new file. Used from the main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/PreferenceFile.h"

namespace platform {

class PreferenceStore {
public:
    using WriteObserver = std::function<void(const std::string& key, const nlohmann::json& value)>;

    // Loads the file if it exists; a missing file is an empty store. A file that is a symbolic
    // link is followed once, here, and its target is the file read and rewritten. An unreadable
    // regular file (not JSON, wrong shape or types, an integer outside 32 bits) is renamed to
    // "<file>.corrupt-YYYYmmdd-HHMMSS" (plus "-N" if taken), one error is logged, and the store
    // starts empty. Anything else under the name (a folder, a FIFO, a device) is left alone: one
    // error is logged, the store starts empty and saves nothing. Creates the directory if needed
    // and removes temporary files left by processes that died while writing.
    PreferenceStore(std::filesystem::path file, Log& log);

    // $XDG_DATA_HOME/pipit/preferences.json, else ~/.local/share/pipit/preferences.json.
    static std::filesystem::path defaultPath();

    // The file read and written: the target of the link, when the name given was one.
    const std::filesystem::path& file() const { return file_; }

    bool hasKey(const std::string& key) const;
    // A value of the other type is never converted: a text key reads as the fallback through
    // getInt and an integer key reads as empty text through getString.
    int32_t getInt(const std::string& key, int32_t fallback = 0) const;
    std::string getString(const std::string& key) const;

    // Each write replaces any value of either type under the key, reaches the disk before it
    // returns (a failure is retried by flush; the log says once that changes are not being
    // kept), then tells the observer. Text is stored as UTF-8; invalid bytes are saved as U+FFFD.
    void setInt(const std::string& key, int32_t value);
    void setString(const std::string& key, const std::string& value);

    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

    // One more than a stored counter, wrapping at the 32-bit limit as the stored integer does.
    static int32_t nextCount(int32_t count) {
        return static_cast<int32_t>(static_cast<uint32_t>(count) + 1u);
    }

    // Until the next flush, writes reach the store and its observer but not the disk; the flush
    // then saves them in one write. A start defers the defaults its first frame stores, so that
    // they cost one write after that frame instead of one each before it (a start killed before
    // it loses only values that are the defaults anyway).
    void deferWrites() { deferring_ = true; }

    // Saves what was deferred, or retries a write that failed to reach the disk; otherwise
    // nothing to do. Writes after it reach the disk each on its own again.
    void flush();

private:
    using Value = PreferenceFile::Value;
    using Values = PreferenceFile::Values;

    void load();
    void moveAside(const std::string& problem);
    void refuseNonRegular();
    void removeStaleTemporaries() const;
    void set(const std::string& key, Value value);
    bool persist();
    void reportUnsaved(const std::string& why);

    std::filesystem::path file_;
    Log& log_;
    Values values_;
    WriteObserver observer_;
    bool writable_ = true;          // false when an unreadable file could not be moved aside
    bool unsaved_ = false;          // the last write did not reach the disk
    bool deferring_ = false;        // writes wait for the next flush
    bool unsavedReported_ = false;  // the log has said so since the last write that did
};

}  // namespace platform
