// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/BoundedJson.h"

#include <utility>
#include <vector>

namespace platform {

nlohmann::json BoundedJson::parse(std::string_view text) {
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) throw TooDeep();
        return true;
    });
}

int BoundedJson::depth(const nlohmann::json& value, int stopAt) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        const int inside = level + 1;
        if (inside > deepest) deepest = inside;
        if (deepest > stopAt) break;
        for (const auto& item : *node) pending.emplace_back(&item, inside);
    }
    return deepest;
}

std::string BoundedJson::describe(const nlohmann::json& value, size_t maxLength) {
    constexpr int kShownDepth = 16;
    if (maxLength < 4) maxLength = 4;
    std::string text;
    if (value.is_string()) {
        // A long text is cut before it is quoted, so a huge one is never copied whole.
        const auto& whole = value.get_ref<const std::string&>();
        text = nlohmann::json(whole.substr(0, maxLength)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else if (value.is_structured() && depth(value, kShownDepth) > kShownDepth) {
        text = value.is_array() ? "[...]" : "{...}";
    } else {
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text.size() > maxLength ? text.substr(0, maxLength - 3) + "..." : text;
}

}  // namespace platform
