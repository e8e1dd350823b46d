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
    // tree; `sax` throws on malformed text as the tree's parse does. The depth is counted on the
    // events, which saves the pass over the text where the text is well formed; the same error
    // comes out either way, since a well-formed beginning has as many brackets as levels.
    template <class Sax>
    static void parse(std::string_view text, Sax& sax) {
        DepthGuard<Sax> guarded{sax};
        try {
            nlohmann::json::sax_parse(text, &guarded);
        } catch (const nlohmann::json::exception&) {
            requireDepth(text);  // too deep is said before malformed, as parse(text) says it
            throw;
        }
    }

    // Levels of arrays and objects, counted without recursion: 0 for a number, 1 for [1].
    // Stops counting once past `stopAt`.
    static int depth(const nlohmann::json& value, int stopAt = kMaxDepth);

    // A short text for messages: the value itself when short, else its start and "...".
    static std::string describe(const nlohmann::json& value, size_t maxLength = 40);

private:
    // Throws TooDeep when the text nests more than kMaxDepth levels.
    static void requireDepth(std::string_view text);

    // Passes the parser's events on, throwing TooDeep as a list or an object opens too deep.
    template <class Sax>
    struct DepthGuard {
        Sax& sax;
        int depth = 0;

        bool null() { return sax.null(); }
        bool boolean(bool v) { return sax.boolean(v); }
        bool number_integer(nlohmann::json::number_integer_t v) { return sax.number_integer(v); }
        bool number_unsigned(nlohmann::json::number_unsigned_t v) { return sax.number_unsigned(v); }
        bool number_float(nlohmann::json::number_float_t v, const std::string& s) { return sax.number_float(v, s); }
        bool string(std::string& v) { return sax.string(v); }
        bool binary(nlohmann::json::binary_t& v) { return sax.binary(v); }
        bool key(std::string& v) { return sax.key(v); }
        bool start_object(std::size_t n) { return deeper() && sax.start_object(n); }
        bool start_array(std::size_t n) { return deeper() && sax.start_array(n); }
        bool end_object() { return --depth, sax.end_object(); }
        bool end_array() { return --depth, sax.end_array(); }
        template <class Exception>
        bool parse_error(std::size_t at, const std::string& token, const Exception& error) {
            return sax.parse_error(at, token, error);
        }
        bool deeper() {
            if (++depth > kMaxDepth) throw TooDeep();
            return true;
        }
    };
};

}  // namespace platform
