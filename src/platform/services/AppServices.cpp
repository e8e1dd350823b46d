// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services/AppServices.h"

#include <system_error>
#include <utility>

#include "platform/core/Assets.h"

namespace platform {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissingFiles: return "UnavailableMissingFiles";
        case DependencyStatus::UnavailableNoAssets: return "UnavailableNoAssets";
    }
    return "?";
}

// Pictures go in before clips, and check() reports the first missing file in this order, so a
// missing picture is named ahead of a missing clip.
AppServices::AppServices(const AssetCatalog& assets) : app_{"pipit", assets.directory()} {
    std::vector<std::string> files;
    files.reserve(assets.pictures().size() + assets.clips().size());
    for (const auto& [id, picture] : assets.pictures()) files.push_back(picture.file.string());
    for (const auto& [id, clip] : assets.clips()) files.push_back(clip.file.string());
    files_ = std::make_shared<const std::vector<std::string>>(std::move(files));
}

// Joining first is required: destroying a std::thread that is still joinable ends the program.
AppServices::~AppServices() { wait(); }

void AppServices::wait() {
    // Before a first check and after a join there is no thread to join, so repeated calls return
    // at once. The completion must not call this from the worker, since a thread cannot join
    // itself.
    if (worker_.joinable()) worker_.join();
}

void AppServices::checkAndFixDependenciesAsync(Completion done) {
    // Assigning over a joinable std::thread would end the program, so an earlier worker is joined
    // before the new one is stored.
    wait();
    try {
        // The lambda copies `done` instead of moving it, which leaves it usable in the handler
        // below when the thread cannot start.
        worker_ = std::thread([files = files_, done] { done(check(*files)); });
    } catch (const std::system_error&) {
        // No thread to be had (a web page has none): the check runs here instead.
        done(check(*files_));
    }
}

DependencyResult AppServices::check(const std::vector<std::string>& files) {
    if (files.empty()) return {DependencyStatus::UnavailableNoAssets, "the asset manifest lists no pictures or clips"};
    size_t missing = 0;
    std::string first;
    for (const auto& file : files) {
        std::error_code error;
        // With the error_code overload a path that cannot be examined counts as missing instead of
        // throwing on the worker.
        if (std::filesystem::is_regular_file(file, error)) continue;
        if (missing++ == 0) first = file;
    }
    if (missing == 0) return {};
    return {DependencyStatus::UnavailableMissingFiles,
            std::to_string(missing) + " of " + std::to_string(files.size()) + " asset files missing, first " +
                first};
}

}  // namespace platform
