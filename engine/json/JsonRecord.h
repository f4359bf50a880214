#pragma once

#include "engine/json/ShortestFloat.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Plain records serialised by field name, in declaration order.
//
//   struct LevelConfig { int complete_level = 0; float pre_cash_add = 0; };
//   TESSELLE_JSON_RECORD(LevelConfig, complete_level, pre_cash_add)   // at namespace scope
//
// nlohmann's own NLOHMANN_DEFINE_TYPE_* macros write only into nlohmann::json (keys sorted) and
// throw on a present null; these work with nlohmann::ordered_json too. Writing: every field
// under its own name, in the order given; floats as their shortest text (see ShortestFloat.h);
// lists as arrays; nested records as objects. Reading: a missing key or a null keeps the
// field's current value (its default when reading into a fresh record); a value of the wrong
// type, an integer out of range or a fractional number for an integer field throws
// nlohmann::json::type_error; keys the record does not know are ignored.

namespace Engine::Json {

template <typename J>
concept JsonDocument = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json>;

template <typename T> struct IsVector : std::false_type {};
template <typename E, typename A> struct IsVector<std::vector<E, A>> : std::true_type {};

template <JsonDocument J> [[noreturn]] void ThrowTypeError(const J& json, const std::string& expected) {
    throw nlohmann::json::type_error::create(302, "type must be " + expected + ", but is " + json.type_name(),
                                             &json);
}

template <typename T, JsonDocument J> T ReadInteger(const J& json) {
    bool inRange = false;
    T result{};
    if (json.is_number_unsigned()) {
        const auto value = json.template get<std::uint64_t>();
        inRange = std::in_range<T>(value);
        result = static_cast<T>(value);
    } else if (json.is_number_integer()) {
        const auto value = json.template get<std::int64_t>();
        inRange = std::in_range<T>(value);
        result = static_cast<T>(value);
    } else if (json.is_number_float()) {
        // 3.0 is an integer written by a writer that knows only doubles; 3.5 is a mistake that
        // plain nlohmann would truncate without a word. Beyond 2^53 doubles are not exact.
        const double value = json.template get<double>();
        constexpr double exactLimit = 9007199254740992.0;
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= exactLimit) {
            const auto whole = static_cast<std::int64_t>(value);
            inRange = std::in_range<T>(whole);
            result = static_cast<T>(whole);
        }
    } else {
        ThrowTypeError(json, "number");
    }
    if (!inRange) {
        ThrowTypeError(json, "an integer that fits the field");
    }
    return result;
}

template <JsonDocument J, typename T> J ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return J(ShortestFloat(value));
    } else if constexpr (IsVector<T>::value) {
        J array = J::array();
        for (const auto& element : value) {
            array.push_back(ToJsonValue<J>(element));
        }
        return array;
    } else {
        return J(value);
    }
}

template <JsonDocument J, typename T> void FromJsonValue(const J& json, T& out) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        out = ReadInteger<T>(json);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            ThrowTypeError(json, "array");
        }
        T list;
        list.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            if (!element.is_null()) {
                FromJsonValue(element, item);
            }
            list.push_back(std::move(item));
        }
        out = std::move(list);
    } else {
        json.get_to(out);
    }
}

template <JsonDocument J, typename T> void WriteField(J& json, const char* key, const T& field) {
    json[key] = ToJsonValue<J>(field);
}

template <JsonDocument J, typename T> void ReadField(const J& json, const char* key, T& field) {
    const auto it = json.find(key);
    if (it != json.end() && !it->is_null()) {
        FromJsonValue(*it, field);
    }
}

template <JsonDocument J> void RequireObject(const J& json) {
    if (!json.is_object()) {
        ThrowTypeError(json, "object");
    }
}

// A record as an ordered JSON object (fields in declaration order).
template <typename T> nlohmann::ordered_json ToOrderedJson(const T& record) {
    return ToJsonValue<nlohmann::ordered_json>(record);
}

// A fresh record filled from `json`; fields whose keys are missing keep their defaults.
template <typename T, JsonDocument J> T FromJson(const J& json) {
    T record{};
    FromJsonValue(json, record);
    return record;
}

} // namespace Engine::Json

#define TESSELLE_JSON_WRITE_FIELD(field)                                                                     \
    ::Engine::Json::WriteField(tesselleJson, #field, tesselleRecord.field);
#define TESSELLE_JSON_READ_FIELD(field) ::Engine::Json::ReadField(tesselleJson, #field, tesselleRecord.field);

// Declares to_json and from_json for `Type` (for both JSON document types), at namespace scope
// in the namespace of `Type`. List every field, in declaration order.
#define TESSELLE_JSON_RECORD(Type, ...)                                                                      \
    template <::Engine::Json::JsonDocument TesselleJson>                                                     \
    void to_json(TesselleJson& tesselleJson, const Type& tesselleRecord) {                                   \
        tesselleJson = TesselleJson::object();                                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TESSELLE_JSON_WRITE_FIELD, __VA_ARGS__))                    \
    }                                                                                                        \
    template <::Engine::Json::JsonDocument TesselleJson>                                                     \
    void from_json(const TesselleJson& tesselleJson, Type& tesselleRecord) {                                 \
        ::Engine::Json::RequireObject(tesselleJson);                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TESSELLE_JSON_READ_FIELD, __VA_ARGS__))                     \
    }

// The same for a record without fields: written as {}, read from any object.
#define TESSELLE_JSON_EMPTY_RECORD(Type)                                                                     \
    template <::Engine::Json::JsonDocument TesselleJson>                                                     \
    void to_json(TesselleJson& tesselleJson, const Type&) {                                                  \
        tesselleJson = TesselleJson::object();                                                               \
    }                                                                                                        \
    template <::Engine::Json::JsonDocument TesselleJson>                                                     \
    void from_json(const TesselleJson& tesselleJson, Type&) {                                                \
        ::Engine::Json::RequireObject(tesselleJson);                                                         \
    }
