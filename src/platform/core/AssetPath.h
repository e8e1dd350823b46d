// SPDX-License-Identifier: GPL-3.0-or-later
// Where an asset's file is, kept as its text alone: a std::filesystem::path also keeps a list of its
// parts, each a path of its own, which for a catalog of a few thousand files costs most of its
// memory. Converts to a path wherever one is wanted.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace platform {

class AssetPath {
public:
    AssetPath() = default;
    AssetPath(std::string text) : text_(std::move(text)) {}
    AssetPath(const char* text) : text_(text) {}
    AssetPath(const std::filesystem::path& path) : text_(path.string()) {}

    operator std::filesystem::path() const { return text_; }
    const std::string& string() const { return text_; }
    std::filesystem::path stem() const { return std::filesystem::path(text_).stem(); }
    std::filesystem::path extension() const { return std::filesystem::path(text_).extension(); }

private:
    std::string text_;
};

}  // namespace platform
