#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/DependencyList.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

using JsonValue = nlohmann::ordered_json;

// How a declared field of type T is read from a prefab (Read), which assets its value names
// (Collect, optional) and how a copy made by Instantiate redirects it (Remap, optional: only
// types that can hold references have one). The value types a prefab may hold:
//   bool, integers, floats          JSON booleans and numbers (an integer field refuses 2.5)
//   std::string                     a JSON string
//   Vector2, Vector3, Rect          [x, y], [x, y, z], [x, y, width, height]
//   Color                           "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
//   enums with FieldEnumNames       the enumerator's name (or its number)
//   std::vector<T>                  a JSON array
//   std::map<std::string, T>        a JSON object
//   Ref<GameObject>, Ref<Component> a path inside the same prefab ("" is its root), or
//                                   {"prefab": key} for the root of another prefab, or null
//   Event<...>                      [{"target": path, "component": type, "method": name}]
//   structs with DeclareFields      a JSON object of their fields
//   assets (see IsAssetType)        a key, or an object for a type that declares its fields
template <class T> struct FieldTraits;

// An enum is a field type once it names its enumerators, in order from 0, through a function
// found by argument-dependent lookup:
//   inline std::span<const std::string_view> FieldEnumNames(FillMethod);
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { FieldEnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class T>
concept Remappable = requires(T& value, const ObjectRemap& remap) {
    FieldTraits<T>::Remap(value, remap);
};
template <class T>
concept HasDependencies = requires(const JsonValue& json, DependencyList& deps) {
    FieldTraits<T>::Collect(json, deps);
};

namespace FieldDetail {
bool ReadBool(const JsonValue& json, ReadContext& context);
std::int64_t ReadInteger(const JsonValue& json, std::int64_t minimum, std::int64_t maximum,
                         ReadContext& context);
double ReadNumber(const JsonValue& json, ReadContext& context);
std::string ReadString(const JsonValue& json, ReadContext& context);
Vector2 ReadVector2(const JsonValue& json, ReadContext& context);
Vector3 ReadVector3(const JsonValue& json, ReadContext& context);
Rect ReadRect(const JsonValue& json, ReadContext& context);
Color ReadColor(const JsonValue& json, ReadContext& context);
std::size_t ReadEnum(const JsonValue& json, std::span<const std::string_view> names, ReadContext& context);
// The object a reference names, or null for JSON null (or a template that failed to load).
GameObject* ReadObjectReference(const JsonValue& json, ReadContext& context);
void CollectObjectReference(const JsonValue& json, DependencyList& deps);
void ReadPersistentCalls(const JsonValue& json, EventBase& event, ReadContext& context);
void RemapPersistentCalls(EventBase& event, const ObjectRemap& remap);
[[noreturn]] void FailMissingComponent(const GameObject& object, const std::string& type,
                                       ReadContext& context);
} // namespace FieldDetail

template <> struct FieldTraits<bool> {
    static void Read(const JsonValue& json, bool& value, ReadContext& context) {
        value = FieldDetail::ReadBool(json, context);
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
    static_assert(sizeof(T) < 8 || std::is_signed_v<T>, "unsigned 64-bit fields are not supported");
    static void Read(const JsonValue& json, T& value, ReadContext& context) {
        value = static_cast<T>(
            FieldDetail::ReadInteger(json, std::numeric_limits<T>::min(),
                                     static_cast<std::int64_t>(std::numeric_limits<T>::max()), context));
    }
};

template <std::floating_point T> struct FieldTraits<T> {
    static void Read(const JsonValue& json, T& value, ReadContext& context) {
        value = static_cast<T>(FieldDetail::ReadNumber(json, context));
    }
};

template <> struct FieldTraits<std::string> {
    static void Read(const JsonValue& json, std::string& value, ReadContext& context) {
        value = FieldDetail::ReadString(json, context);
    }
};

template <> struct FieldTraits<Vector2> {
    static void Read(const JsonValue& json, Vector2& value, ReadContext& context) {
        value = FieldDetail::ReadVector2(json, context);
    }
};

template <> struct FieldTraits<Vector3> {
    static void Read(const JsonValue& json, Vector3& value, ReadContext& context) {
        value = FieldDetail::ReadVector3(json, context);
    }
};

template <> struct FieldTraits<Rect> {
    static void Read(const JsonValue& json, Rect& value, ReadContext& context) {
        value = FieldDetail::ReadRect(json, context);
    }
};

template <> struct FieldTraits<Color> {
    static void Read(const JsonValue& json, Color& value, ReadContext& context) {
        value = FieldDetail::ReadColor(json, context);
    }
};

template <NamedEnum E> struct FieldTraits<E> {
    static void Read(const JsonValue& json, E& value, ReadContext& context) {
        value = static_cast<E>(FieldDetail::ReadEnum(json, FieldEnumNames(E{}), context));
    }
};

template <class E> struct FieldTraits<std::vector<E>> {
    static void Read(const JsonValue& json, std::vector<E>& value, ReadContext& context) {
        if (!json.is_array())
            context.Fail("expected an array");
        value.clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(context, i);
            E item{};
            FieldTraits<E>::Read(json[i], item, context);
            value.push_back(std::move(item));
        }
    }
    static void Collect(const JsonValue& json, DependencyList& deps) requires HasDependencies<E> {
        if (json.is_array())
            for (const JsonValue& item : json)
                FieldTraits<E>::Collect(item, deps);
    }
    static void Remap(std::vector<E>& value, const ObjectRemap& remap) requires Remappable<E> {
        for (E& item : value)
            FieldTraits<E>::Remap(item, remap);
    }
};

template <class E> struct FieldTraits<std::map<std::string, E>> {
    static void Read(const JsonValue& json, std::map<std::string, E>& value, ReadContext& context) {
        if (!json.is_object())
            context.Fail("expected an object");
        value.clear();
        for (const auto& [key, item] : json.items()) {
            ReadContext::Scope scope(context, key);
            FieldTraits<E>::Read(item, value[key], context);
        }
    }
};

template <class T> struct FieldTraits<Ref<T>> {
    static void Read(const JsonValue& json, Ref<T>& value, ReadContext& context) {
        GameObject* object = FieldDetail::ReadObjectReference(json, context);
        if (!object) {
            value = nullptr;
        } else if constexpr (std::is_same_v<T, GameObject>) {
            value = object;
        } else {
            T* component = object->GetComponent<T>();
            if (!component)
                FieldDetail::FailMissingComponent(*object, TypeName(typeid(T)), context);
            value = component;
        }
    }
    static void Collect(const JsonValue& json, DependencyList& deps) {
        FieldDetail::CollectObjectReference(json, deps);
    }
    static void Remap(Ref<T>& value, const ObjectRemap& remap) {
        if (T* original = value.Get())
            if (Object* copy = remap.Find(original))
                value = static_cast<T*>(copy);
    }
};

template <class E>
requires std::derived_from<E, EventBase>
struct FieldTraits<E> {
    static void Read(const JsonValue& json, E& value, ReadContext& context) {
        FieldDetail::ReadPersistentCalls(json, value, context);
    }
    static void Remap(E& value, const ObjectRemap& remap) { FieldDetail::RemapPersistentCalls(value, remap); }
};

} // namespace Engine
