// How each field type is read from a scene file and written back for the harness.
// A component or record declares a field with a member pointer; the member's C++ type picks the codec.
#pragma once

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldType.h"
#include "platform/core/Math.h"
#include "platform/core/PrefabRef.h"
#include "platform/core/RecordInfo.h"
#include "platform/core/SceneObject.h"

namespace platform {

// Maps each C++ field type to three static functions: type describes it, read fills it from JSON
// and write turns it back. RecordBinder uses the member's type to pick the codec and stores its
// functions in a RecordInfo. The codecs for vectors and records call other codecs in turn, so
// nested data is handled by recursion. Input of the wrong JSON type is reported through the
// FieldReader and leaves the member unchanged.
template <class T>
struct FieldCodec;

template <class R>
class RecordBinder;

// A plain record type declares its fields once: static void describe(RecordBinder<R>&).
template <class R>
concept RecordType = requires(RecordBinder<R>& binder) { R::describe(binder); };

namespace codec_detail {
// No authored position, size, time or scale comes near this; a number beyond it (or not finite)
// would overflow the conversions that drawing and timing make of it.
inline constexpr double kMaxAuthoredMagnitude = 1e6;

// Returns ok unchanged, so a caller can test and report in one condition.
inline bool expect(bool ok, FieldReader& reader, const char* what) {
    if (!ok) reader.fail(std::string("expected ") + what);
    return ok;
}
// The limit is inclusive: 1000000 passes and 1000001 does not. The type test comes first because
// get<double> throws on a text.
inline bool authoredNumber(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= kMaxAuthoredMagnitude;
}
// The caller's array must hold maxCount floats. Entries the JSON leaves out keep the caller's
// defaults, and a bad element can leave the array half filled, so callers read into a local array
// and copy it only on success.
inline bool readFloats(const nlohmann::json& j, FieldReader& reader, float* out, size_t minCount, size_t maxCount,
                       const char* what) {
    if (!expect(j.is_array() && j.size() >= minCount && j.size() <= maxCount, reader, what)) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!expect(authoredNumber(j[i]), reader, what)) return false;
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}
}  // namespace codec_detail

template <>
struct FieldCodec<int32_t> {
    static FieldType type() { return {FieldKind::Int}; }
    static void read(int32_t& v, const nlohmann::json& j, FieldReader& r) {
        // The order matters, as get<int64_t> would throw on a text. Comparing in 64 bits lets
        // 3000000000 be seen as too large before it is narrowed. A value written 2.0 is a float in
        // JSON and is refused.
        if (codec_detail::expect(j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX,
                                 r, "a 32-bit integer"))
            v = j.get<int32_t>();
    }
    static nlohmann::json write(const int32_t& v) { return v; }
};

template <>
struct FieldCodec<float> {
    static FieldType type() { return {FieldKind::Float}; }
    static void read(float& v, const nlohmann::json& j, FieldReader& r) {
        if (codec_detail::expect(codec_detail::authoredNumber(j), r, "a number from -1e6 to 1e6"))
            v = static_cast<float>(j.get<double>());
    }
    static nlohmann::json write(const float& v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static FieldType type() { return {FieldKind::Bool}; }
    // The numbers 0 and 1 are not taken as booleans.
    static void read(bool& v, const nlohmann::json& j, FieldReader& r) {
        if (codec_detail::expect(j.is_boolean(), r, "true or false")) v = j.get<bool>();
    }
    static nlohmann::json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static FieldType type() { return {FieldKind::Text}; }
    static void read(std::string& v, const nlohmann::json& j, FieldReader& r) {
        if (codec_detail::expect(j.is_string(), r, "a text")) v = j.get<std::string>();
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Color> {
    static FieldType type() { return {FieldKind::Color}; }
    static void read(Color& v, const nlohmann::json& j, FieldReader& r) {
        // Alpha may be left out and is then 1: [1, 0, 0] becomes an opaque red.
        float c[4] = {1, 1, 1, 1};
        if (codec_detail::readFloats(j, r, c, 3, 4, "a colour [r, g, b, a]")) v = {c[0], c[1], c[2], c[3]};
    }
    // Braces around plain numbers make a JSON array, here with all four parts even if the file
    // gave three.
    static nlohmann::json write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

template <>
struct FieldCodec<Vec2> {
    static FieldType type() { return {FieldKind::Vec2}; }
    static void read(Vec2& v, const nlohmann::json& j, FieldReader& r) {
        float c[2] = {0, 0};
        if (codec_detail::readFloats(j, r, c, 2, 2, "a vector [x, y]")) v = {c[0], c[1]};
    }
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static FieldType type() { return {FieldKind::Vec3}; }
    static void read(Vec3& v, const nlohmann::json& j, FieldReader& r) {
        // Two numbers are enough: [3, 4] becomes (3, 4, 0).
        float c[3] = {0, 0, 0};
        if (codec_detail::readFloats(j, r, c, 2, 3, "a vector [x, y, z]")) v = {c[0], c[1], c[2]};
    }
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<const Picture*> {
    static FieldType type() { return {FieldKind::Picture}; }
    static void read(const Picture*& v, const nlohmann::json& j, FieldReader& r) {
        // Null is a valid way to say no picture, so it clears the field without a report.
        if (j.is_null()) { v = nullptr; return; }
        if (!codec_detail::expect(j.is_string(), r, "a picture id")) return;
        // An unknown id leaves the field null, whereas a value that is not a text leaves the old
        // pointer in place.
        v = r.assets().picture(j.get<std::string>());
        if (!v) r.fail("no picture '" + j.get<std::string>() + "' in the assets");
    }
    static nlohmann::json write(const Picture* const& v) { return v ? nlohmann::json(v->id) : nlohmann::json(); }
};

template <>
struct FieldCodec<const AudioClip*> {
    static FieldType type() { return {FieldKind::Clip}; }
    static void read(const AudioClip*& v, const nlohmann::json& j, FieldReader& r) {
        if (j.is_null()) { v = nullptr; return; }
        if (!codec_detail::expect(j.is_string(), r, "an audio clip id")) return;
        // Follows the same rule as pictures: an id that is not found leaves null and a report.
        v = r.assets().clip(j.get<std::string>());
        if (!v) r.fail("no audio clip '" + j.get<std::string>() + "' in the assets");
    }
    static nlohmann::json write(const AudioClip* const& v) { return v ? nlohmann::json(v->id) : nlohmann::json(); }
};

template <>
struct FieldCodec<ObjectRef> {
    static FieldType type() { return {FieldKind::Object}; }
    static void read(ObjectRef& v, const nlohmann::json& j, FieldReader& r) {
        if (j.is_null()) { v = {}; return; }
        if (!codec_detail::expect(j.is_string(), r, "a scene object name")) return;
        // No report is needed here, because findObject makes its own. The reference then keeps its
        // former value.
        if (auto* o = r.findObject(j.get<std::string>())) v = o;
    }
    // Writes the object's name, even if the file reached it by a "Parent/Child" path.
    static nlohmann::json write(const ObjectRef& v) { return v ? nlohmann::json(v->name()) : nlohmann::json(); }
};

template <class T>
struct FieldCodec<CompRef<T>> {
    // Carries the class name, which describe() returns as the name of this type.
    static FieldType type() { return {FieldKind::Component, nullptr, T::kClassName, nullptr}; }
    static void read(CompRef<T>& v, const nlohmann::json& j, FieldReader& r) {
        if (j.is_null()) { v = {}; return; }
        if (!codec_detail::expect(j.is_string(), r, "the name of an object")) return;
        auto* o = r.findObject(j.get<std::string>());
        if (!o) return;
        // The file names the object, not the component. If the object lacks a T, the problem is
        // reported and the reference is set to null.
        auto* c = o->template get<T>();
        if (!c) r.fail("object '" + o->name() + "' has no " + T::kClassName);
        v = c;
    }
    static nlohmann::json write(const CompRef<T>& v) {
        return v ? nlohmann::json(v->object().name()) : nlohmann::json();
    }
};

template <>
struct FieldCodec<PrefabRef> {
    static FieldType type() { return {FieldKind::Prefab}; }
    static void read(PrefabRef& v, const nlohmann::json& j, FieldReader& r) {
        // Null is refused here, unlike in the reference fields above.
        if (!codec_detail::expect(j.is_string(), r, "a prefab name")) return;
        // The name is stored before the check, so it stays in the field even when no such prefab
        // exists.
        v.name = j.get<std::string>();
        if (!r.hasPrefab(v.name)) r.fail("no prefab '" + v.name + "'");
    }
    static nlohmann::json write(const PrefabRef& v) { return v.name; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static FieldType type() {
        // The element type is held by shared pointer, as a FieldType cannot contain itself by
        // value.
        return {FieldKind::Array, nullptr, {}, std::make_shared<const FieldType>(FieldCodec<E>::type())};
    }
    static void read(std::vector<E>& v, const nlohmann::json& j, FieldReader& r) {
        if (!codec_detail::expect(j.is_array(), r, "an array")) return;
        // Clearing first makes every element start from its defaults. With resize alone, old
        // elements would survive, and a record that omits a field would show the value of the one
        // before it.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Adds the index to the path, so a problem in the third element reads like
            // "items[2].x".
            r.pushIndex(i);
            // A bad element is reported and keeps its default, and the array still has the length
            // of the JSON. The codec needs a real E&, so a vector of bool, whose elements are
            // proxies, does not compile.
            FieldCodec<E>::read(v[i], j[i], r);
            r.pop();
        }
    }
    static nlohmann::json write(const std::vector<E>& v) {
        // Starts as an array so that an empty vector is written as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(FieldCodec<E>::write(e));
        return out;
    }
};

// Handed to R::describe, which calls field and state for its members; both return the binder so
// that calls can be chained. It only borrows the RecordInfo it fills.
template <class R>
class RecordBinder {
public:
    explicit RecordBinder(RecordInfo& info) : info_(info) {}
    template <class M>
    RecordBinder& field(const char* name, M R::*member) {
        // M is deduced from the member pointer, so changing the member's type also changes its
        // codec.
        add<M>(name, member, true);
        return *this;
    }
    // Filled at run time (such as a record's audio source): shown to the harness, never authored.
    template <class M>
    RecordBinder& state(const char* name, M R::*member) {
        add<M>(name, member, false);
        return *this;
    }

    static const RecordInfo& info() {
        // Built once for each R, on first use, and kept for the rest of the run, so pointers to it
        // stay valid. R must not contain itself, even through a vector: type() would then ask for
        // this static while it is still being built.
        static const RecordInfo built = [] {
            RecordInfo info(R::kRecordName);
            RecordBinder<R> binder(info);
            R::describe(binder);
            return info;
        }();
        return built;
    }

private:
    template <class M>
    void add(const char* name, M R::*member, bool authored) {
        // The functions capture just the member pointer and take the owner as void*. The owner
        // passed in must therefore really be an R, as the casts cannot check it.
        info_.addField({name, FieldCodec<M>::type(), authored,
                        [member](void* owner, const nlohmann::json& j, FieldReader& r) {
                            FieldCodec<M>::read(static_cast<R*>(owner)->*member, j, r);
                        },
                        [member](const void* owner) { return FieldCodec<M>::write(static_cast<const R*>(owner)->*member); }});
    }
    RecordInfo& info_;
};

// Reads every key of a record object: unknown keys and keys of run-time fields are errors.
void readRecordFields(const RecordInfo& info, void* owner, const nlohmann::json& j, FieldReader& reader);
// The result includes run-time fields, so feeding it back to readRecordFields reports those keys.
nlohmann::json writeRecordFields(const RecordInfo& info, const void* owner);

// Chosen for any type that satisfies RecordType, so a record needs no codec of its own and may be
// a field or array element of another record.
template <RecordType R>
struct FieldCodec<R> {
    static FieldType type() { return {FieldKind::Record, &RecordBinder<R>::info(), {}, nullptr}; }
    static void read(R& v, const nlohmann::json& j, FieldReader& r) { readRecordFields(RecordBinder<R>::info(), &v, j, r); }
    static nlohmann::json write(const R& v) { return writeRecordFields(RecordBinder<R>::info(), &v); }
};

}  // namespace platform
