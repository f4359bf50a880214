/*
 * Applies a type's declared fields to JSON objects and to owners passed as void*. Reading is
 * strict and stops at an unknown key, while collecting dependencies skips what it cannot match.
 */
#include "engine/scene/FieldList.h"

#include <algorithm>

namespace Engine {

const FieldInfo* FieldSet::Find(std::string_view name) const {
    for (const auto& field : m_Fields)
        if (field->Name() == name)
            return field.get();
    return nullptr;
}

const FieldSet::MethodInfo* FieldSet::FindMethod(std::string_view name) const {
    for (const auto& method : m_Methods)
        if (method.name == name)
            return &method;
    return nullptr;
}

void FieldSet::ReadObject(const JsonValue& json, void* owner, ReadContext& context,
                          std::span<const std::string_view> reserved) const {
    if (!json.is_object())
        context.Fail("expected an object");
    // Driven by the keys present, so a declared field missing from the JSON keeps the value the
    // owner already has.
    for (const auto& [key, value] : json.items()) {
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end())
            continue;
        // Opened before the lookup so that an unknown key is reported at its own place.
        ReadContext::Scope scope(context, key);
        const FieldInfo* field = Find(key);
        if (!field)
            context.Fail("unknown field " + key);
        field->Read(value, owner, context);
    }
}

void FieldSet::CollectObject(const JsonValue& json, DependencyList& deps) const {
    if (!json.is_object())
        return;
    for (const auto& [key, value] : json.items())
        if (const FieldInfo* field = Find(key))
            field->Collect(value, deps);
}

// `from` and `to` may be the same object: FieldTraits::Remap passes one value as both to redirect
// its references in place.
void FieldSet::CopyAll(const void* from, void* to, const ObjectRemap& remap) const {
    for (const auto& field : m_Fields)
        field->Copy(from, to, remap);
}

} // namespace Engine
