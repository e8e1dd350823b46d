// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuTreeFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/BoundedJson.h"
#include "platform/os/FileSystem.h"

namespace pipit {

// Each failure caught here is rethrown as a MenuTreeError that starts with the file's path.
MenuTree MenuTreeFile::read(const std::filesystem::path& file) {
    std::string text;
    switch (platform::FileSystem::readRegularFile(file, text)) {
        case platform::FileSystem::Read::Ok: break;
        // Returns before the parser runs; a file that exists but is empty still goes on to it.
        case platform::FileSystem::Read::Missing: return {};
        case platform::FileSystem::Read::NotRegular: throw MenuTreeError(file.string() + ": is not a file");
        case platform::FileSystem::Read::Failed:
            // errno must still hold the read's failure here, so nothing that may change it can go
            // in between.
            throw MenuTreeError(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    }
    nlohmann::json data;
    try {
        data = platform::BoundedJson::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw MenuTreeError(file.string() + ": not valid JSON: " + e.what());
    } catch (const platform::BoundedJson::TooDeep& e) {
        throw MenuTreeError(file.string() + ": " + e.what());
    }
    // The path goes along as text so that errors about an entry can name the file too.
    return MenuTree::parse(data, file.string());
}

}  // namespace pipit
