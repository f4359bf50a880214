#pragma once

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/AssetReadContext.h"
#include "engine/scene/FieldError.h"
#include "engine/scene/FieldList.h"

#include <memory>
#include <string>

namespace Engine {

// A data record from a JSON file. A type with declared fields is read through them (so its
// sprites and clips load by key, and a wrong value is reported at its JSON pointer); any
// other through nlohmann's conversion (TESSELLE_JSON_RECORD). Throws AssetFormatError
// naming `file`.
template <class T>
std::shared_ptr<T> ReadRecord(const JsonValue& json, const std::string& file,
                              const ComponentRegistry& registry, const AssetReadContext::Loader& load) {
    if constexpr (DeclaresFields<T>) {
        AssetReadContext context(registry, load);
        DependencyList deps;
        FieldList<T>::Of().CollectObject(json, deps);
        context.LoadDependencies(deps);
        auto record = std::make_shared<T>();
        try {
            FieldTraits<T>::Read(json, *record, context);
        } catch (const FieldError& error) {
            throw AssetFormatError(file, error.Pointer(), error.Message());
        }
        return record;
    } else {
        try {
            return std::make_shared<T>(json.template get<T>());
        } catch (const nlohmann::json::exception& error) {
            throw AssetFormatError(file, "", error.what());
        }
    }
}

} // namespace Engine
