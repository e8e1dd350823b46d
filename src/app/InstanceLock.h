// One running copy per preference file: a lock on a file beside the preferences, held for the
// life of the process (the system lets it go however the process ends, so a crash leaves none
// behind). A second copy on the same preferences learns that the first is running and does not
// start, so two copies never overwrite each other's stored values.
#pragma once

#include <filesystem>
#include <string>

namespace pipit {

class InstanceLock {
public:
    // Takes the lock of `prefsFile` ("preferences.json.lock" beside it); see held().
    explicit InstanceLock(const std::filesystem::path& prefsFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held: another copy runs, or the lock file cannot be made.
    const std::string& problem() const { return problem_; }
    // Whether it is not held because another copy holds it.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Whether the app must not start: the lock is not held, and not only because nothing may be
    // written where the preferences live (then there is nothing for a second copy to overwrite).
    // A folder, a link or anything but a plain file where the lock goes could otherwise let
    // two copies run on one preference file.
    bool refusesStart() const { return !held() && !unwritable_; }

    static std::filesystem::path lockFileOf(const std::filesystem::path& prefsFile);

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    bool unwritable_ = false;
    std::string problem_;
};

}  // namespace pipit
