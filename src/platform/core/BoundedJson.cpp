// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/BoundedJson.h"

#include <utility>
#include <vector>

namespace platform {

nlohmann::json BoundedJson::parse(std::string_view text) {
    requireDepth(text);
    return nlohmann::json::parse(text);
}

void BoundedJson::requireDepth(std::string_view text) {
    // The depth is found by one pass over the brackets outside texts, not by the parser's callback:
    // with a callback, nlohmann's parser looks over an object's members again as each one ends,
    // which makes a large file's parse grow with the square of its size. Text that is not JSON
    // may count wrongly here, but the parser then refuses it anyway.
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) throw TooDeep();
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// [[1],2] gives 2: the outer array counts 1, the inner one 2, and the numbers add nothing. Levels
// rise one at a time, so a stopAt of 16 gives at most 17.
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
    // Leaves room for one character and the three dots.
    if (maxLength < 4) maxLength = 4;
    std::string text;
    if (value.is_string()) {
        // A long text is cut before it is quoted, so a huge one is never copied whole.
        const auto& whole = value.get_ref<const std::string&>();
        // Replacement covers a UTF-8 character split by the cut, where a strict dump would throw.
        text = nlohmann::json(whole.substr(0, maxLength)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else if (value.is_structured() && depth(value, kShownDepth) > kShownDepth) {
        text = value.is_array() ? "[...]" : "{...}";
    } else {
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text.size() > maxLength ? text.substr(0, maxLength - 3) + "..." : text;
}

}  // namespace platform
