// SPDX-License-Identifier: GPL-3.0-or-later
// JSON that comes from outside (scene and prefab files, preferences, settings, the asset manifest)
// is parsed with a bound on its nesting, so that nothing that later walks a value (a copy, a dump,
// a field reader) recurses without limit. The parser itself keeps its own stack on the heap.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class BoundedJson {
public:
    // Far more than any authored file needs, far less than a thread's stack can walk.
    static constexpr int kMaxDepth = 128;

    class TooDeep : public std::runtime_error {
    public:
        TooDeep() : std::runtime_error("JSON nested too deep (more than " + std::to_string(kMaxDepth) + " levels)") {}
    };

    // Throws nlohmann::json::parse_error for malformed text and TooDeep for too much nesting.
    static nlohmann::json parse(std::string_view text);

    // The same, handing the parser's events to `sax` (nlohmann's SAX interface) instead of making a
    // tree; `sax` throws on malformed text as the tree's parse does.
    template <class Sax>
    static void parse(std::string_view text, Sax& sax) {
        requireDepth(text);
        nlohmann::json::sax_parse(text, &sax);
    }

    // Levels of arrays and objects, counted without recursion: 0 for a number, 1 for [1].
    // Stops counting once past `stopAt`.
    static int depth(const nlohmann::json& value, int stopAt = kMaxDepth);

    // A short text for messages: the value itself when short, else its start and "...".
    static std::string describe(const nlohmann::json& value, size_t maxLength = 40);

private:
    // Throws TooDeep when the text nests more than kMaxDepth levels.
    static void requireDepth(std::string_view text);
};

}  // namespace platform
