// SPDX-License-Identifier: GPL-3.0-or-later
// The app-services layer: a check, on a worker thread, that everything the app depends on is
// there (every picture and clip of the asset manifest on disk), and the default app handle that a
// successful check makes available. The completion runs on the worker thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class AssetCatalog;

enum class DependencyStatus { Available, UnavailableMissingFiles, UnavailableNoAssets };
const char* dependencyStatusName(DependencyStatus status);

struct DependencyResult {
    DependencyStatus status = DependencyStatus::Available;
    std::string detail;  // what is missing, for the log line
};

// The handle of the app the layer serves.
struct AppServicesApp {
    std::string name;
    std::filesystem::path assetDirectory;
};

class AppServices {
public:
    using Completion = std::function<void(const DependencyResult&)>;

    // Takes the list of files to check now, on the calling thread, so the worker reads nothing shared.
    explicit AppServices(const AssetCatalog& assets);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // Starts the check; `done` runs once on the worker thread when it has finished (on the calling
    // thread, before this returns, where no thread can be made). One check at a time: a second
    // call waits for the first.
    void checkAndFixDependenciesAsync(Completion done);
    // Blocks until a running check has completed (its completion has returned).
    void wait();

    const AppServicesApp& defaultApp() const { return app_; }

    // The check itself, on any thread.
    static DependencyResult check(const std::vector<std::string>& files);

private:
    AppServicesApp app_;
    // Shared with the running check rather than copied into it; never changed once made.
    std::shared_ptr<const std::vector<std::string>> files_;
    std::thread worker_;
};

}  // namespace platform
