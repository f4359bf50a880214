/*
 * Reads JSON values into the types that fields hold. Each reader checks the JSON's shape first and
 * reports a mismatch through ReadContext::Fail, which must not return, since the code after it
 * relies on the check. References and wired calls are resolved to objects while reading; when a
 * template is copied, the remap step points the wired calls at the copy's components.
 */
#include "engine/scene/FieldTraits.h"

#include "engine/json/JsonRecord.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/HexColor.h"

#include <typeindex>

namespace Engine::FieldDetail {

namespace {
// [a, b, ...] of exactly `count` numbers (or `optionalLast` fewer by one).
std::vector<float> ReadNumbers(const JsonValue& json, std::size_t count, bool optionalLast, const char* what,
                               ReadContext& context) {
    // With count 4 and optionalLast, sizes 3 and 4 pass while 2 and 5 fail. The array test is
    // needed because size() also counts an object's members.
    if (!json.is_array() || (json.size() != count && !(optionalLast && json.size() == count - 1)))
        context.Fail(std::string("expected ") + what);
    std::vector<float> numbers;
    for (const JsonValue& item : json) {
        if (!item.is_number())
            context.Fail(std::string("expected ") + what);
        numbers.push_back(item.get<float>());
    }
    return numbers;
}
} // namespace

// Numbers such as 0 and 1 are refused, not converted.
bool ReadBool(const JsonValue& json, ReadContext& context) {
    if (!json.is_boolean())
        context.Fail("expected true or false");
    return json.get<bool>();
}

// Both bounds are inclusive.
std::int64_t ReadInteger(const JsonValue& json, std::int64_t minimum, std::int64_t maximum,
                         ReadContext& context) {
    std::int64_t value = 0;
    // A failed conversion arrives as a JSON library exception and is turned into a Fail, so that
    // it is reported with the field's location like other bad values.
    try {
        value = Json::ReadInteger<std::int64_t>(json);
    } catch (const nlohmann::json::exception&) {
        context.Fail("expected an integer");
    }
    if (value < minimum || value > maximum)
        context.Fail("integer " + std::to_string(value) + " out of range");
    return value;
}

// Integers pass too and are widened to double.
double ReadNumber(const JsonValue& json, ReadContext& context) {
    if (!json.is_number())
        context.Fail("expected a number");
    return json.get<double>();
}

std::string ReadString(const JsonValue& json, ReadContext& context) {
    if (!json.is_string())
        context.Fail("expected a string");
    return json.get<std::string>();
}

Vector2 ReadVector2(const JsonValue& json, ReadContext& context) {
    const auto n = ReadNumbers(json, 2, false, "[x, y]", context);
    return {n[0], n[1]};
}

// The z may be left out: [5, 7] reads as (5, 7, 0).
Vector3 ReadVector3(const JsonValue& json, ReadContext& context) {
    const auto n = ReadNumbers(json, 3, true, "[x, y, z]", context);
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}

Rect ReadRect(const JsonValue& json, ReadContext& context) {
    const auto n = ReadNumbers(json, 4, false, "[x, y, width, height]", context);
    return {n[0], n[1], n[2], n[3]};
}

// Takes a hex string or an array of numbers. Alpha defaults to 1 in the array form, so [1, 0, 0]
// reads as (1, 0, 0, 1). A string that does not parse fails here and never reaches the array form.
Color ReadColor(const JsonValue& json, ReadContext& context) {
    if (json.is_string()) {
        if (auto color = ParseHexColor(json.get<std::string>()))
            return *color;
        context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    const auto n = ReadNumbers(json, 4, true, "a colour [r, g, b, a]", context);
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

// Returns a position in `names`, given either as the exact name or as the number itself. With
// three names, 0 to 2 are accepted and 3 fails. An unknown name, a number out of range and any
// other JSON type all end in the same failure, which lists the names.
std::size_t ReadEnum(const JsonValue& json, std::span<const std::string_view> names, ReadContext& context) {
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return i;
    } else if (json.is_number_integer()) {
        const auto index = json.get<std::int64_t>();
        // The sign is tested before the cast, because -1 would turn into a huge unsigned value.
        if (index >= 0 && static_cast<std::size_t>(index) < names.size())
            return static_cast<std::size_t>(index);
    }
    std::string known;
    for (std::string_view name : names)
        known += (known.empty() ? "" : ", ") + std::string(name);
    context.Fail("expected one of " + known);
}

GameObject* ReadObjectReference(const JsonValue& json, ReadContext& context) {
    if (json.is_null())
        return nullptr;
    if (json.is_string())
        return &context.ObjectAt(json.get<std::string>());
    // The size test refuses an object that has other members beside "prefab".
    if (json.is_object() && json.size() == 1 && json.contains("prefab") && json["prefab"].is_string())
        return context.Template(json["prefab"].get<std::string>());
    context.Fail("expected a path in this prefab, {\"prefab\": key} or null");
}

// Only the prefab form adds a dependency: a path names an object inside the prefab being read, so
// there is nothing further to load. Other shapes are passed over here and judged by
// ReadObjectReference.
void CollectObjectReference(const JsonValue& json, DependencyList& deps) {
    if (json.is_object() && json.contains("prefab") && json["prefab"].is_string())
        deps.Add(typeid(GameObject), json["prefab"].get<std::string>());
}

// Resolves each call in steps: the target object, the component type by name, the method declared
// on that type, then the component on the target. A failure at any step ends the read, so a call
// is added only when all of them were found.
void ReadPersistentCalls(const JsonValue& json, EventBase& event, ReadContext& context) {
    if (!json.is_array())
        context.Fail("expected an array of calls");
    // The JSON replaces the calls already wired instead of adding to them.
    event.PersistentCalls().clear();
    for (std::size_t i = 0; i < json.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const JsonValue& call = json[i];
        if (!call.is_object())
            context.Fail("expected {\"target\": path, \"component\": type, \"method\": name}");
        GameObject* target = nullptr;
        std::string typeName;
        std::string method;
        {
            ReadContext::Scope field(context, "target");
            target = &context.ObjectAt(call.contains("target") ? ReadString(call["target"], context) : "");
        }
        {
            ReadContext::Scope field(context, "component");
            // A missing member is read as null, which ReadString refuses, so the error points at
            // "component".
            typeName = ReadString(call.contains("component") ? call["component"] : JsonValue(), context);
        }
        ReadContext::Scope field(context, "method");
        method = ReadString(call.contains("method") ? call["method"] : JsonValue(), context);
        const ComponentType* type = context.Registry().Find(typeName);
        if (!type)
            context.Fail("unknown component type " + typeName);
        const FieldSet::MethodInfo* info = type->Fields().FindMethod(method);
        if (!info)
            context.Fail(typeName + " declares no method " + method);
        Component* component = nullptr;
        for (std::size_t c = 0; c < target->ComponentCount() && !component; ++c) {
            Component* candidate = target->ComponentAt(c);
            // The type must match exactly, since the caster assumes it; a component of a derived
            // class is not taken. If the target has two of this type, the first is wired.
            if (std::type_index(typeid(*candidate)) == type->Type())
                component = candidate;
        }
        if (!component)
            FailMissingComponent(*target, typeName, context);
        // `cast` yields the address of the exact type, which the invoker expects behind its void*;
        // the address of the Component base may differ. Both are captured by value, so the call
        // holds no pointer to `info`.
        auto cast = type->Cast();
        auto invoke = info->invoke;
        event.AddPersistentCall({component, method, [cast, invoke](Component& c) { invoke(cast(c)); }});
    }
}

// Only the target needs redirecting, because `invoke` receives its component as an argument and
// holds none itself.
void RemapPersistentCalls(EventBase& event, const ObjectRemap& remap) {
    for (PersistentCall& call : event.PersistentCalls())
        FieldTraits<Ref<Component>>::Remap(call.target, remap);
}

// An object named Panel gives "Panel has no " and the type; a nameless one is called "the object".
void FailMissingComponent(const GameObject& object, const std::string& type, ReadContext& context) {
    context.Fail((object.Name().empty() ? std::string("the object") : object.Name()) + " has no " + type);
}

} // namespace Engine::FieldDetail
