/*
 * Builds a prefab or scene from its JSON in three steps. The first creates the whole object tree
 * and collects the assets its components name, the second loads those assets, and the third walks
 * the same JSON again to read the fields. Fields may refer to any object in the file or to a
 * loaded asset, so none is read until both exist. Scopes opened along the way record the place
 * being read, which ends up in the error together with the file's name.
 */
#include "engine/assets/PrefabBuilder.h"

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldError.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace Engine {

namespace {

constexpr std::string_view ObjectKeys[] = {"name", "active", "rect", "components", "children"};
constexpr std::string_view ComponentKeys[] = {"type", "enabled"};

// Null when the key is absent. The pointer leads into the JSON, so it is valid only as long as
// that document is.
const JsonValue* Member(const JsonValue& json, const char* name) {
    auto found = json.find(name);
    return found == json.end() ? nullptr : &*found;
}

const JsonValue& ArrayMember(const JsonValue& json, const char* name, ReadContext& context) {
    // Static because a reference to it is returned. An absent list thus reads the same as an empty
    // one, and callers can loop without a check.
    static const JsonValue empty = JsonValue::array();
    const JsonValue* member = Member(json, name);
    if (!member)
        return empty;
    if (!member->is_array()) {
        // Opened just before failing so that the error's place includes the member's name.
        ReadContext::Scope scope(context, name);
        context.Fail("expected an array");
    }
    return *member;
}

// Both walks must visit components and children in the same order, because the second finds
// objects by their index and not by anything stored in the first.
class Builder {
public:
    Builder(World& world, AssetReadContext& context) : m_World(world), m_Context(context) {}

    // Step one: the object, its components (fields not yet read) and its children.
    std::unique_ptr<GameObject> Build(const JsonValue& json) {
        if (!json.is_object())
            m_Context.Fail("expected an object");
        for (const auto& [key, value] : json.items())
            if (std::find(std::begin(ObjectKeys), std::end(ObjectKeys), key) == std::end(ObjectKeys)) {
                // A misspelt key is refused instead of being ignored. "rect" passes here but is
                // not read until ReadFields.
                ReadContext::Scope scope(m_Context, key);
                m_Context.Fail("unknown key " + key);
            }
        std::string name;
        if (const JsonValue* value = Member(json, "name")) {
            ReadContext::Scope scope(m_Context, "name");
            FieldTraits<std::string>::Read(*value, name, m_Context);
        }
        std::unique_ptr<GameObject> object = m_World.NewObject(std::move(name));
        if (const JsonValue* value = Member(json, "active")) {
            ReadContext::Scope scope(m_Context, "active");
            // An object without the key is left in whatever state NewObject gave it; the same goes
            // for a component without "enabled".
            bool active = true;
            FieldTraits<bool>::Read(*value, active, m_Context);
            object->SetActive(active);
        }
        const JsonValue& components = ArrayMember(json, "components", m_Context);
        for (std::size_t i = 0; i < components.size(); ++i) {
            ReadContext::Scope list(m_Context, "components");
            ReadContext::Scope item(m_Context, i);
            AddComponent(*object, components[i]);
        }
        const JsonValue& children = ArrayMember(json, "children", m_Context);
        for (std::size_t i = 0; i < children.size(); ++i) {
            ReadContext::Scope list(m_Context, "children");
            ReadContext::Scope item(m_Context, i);
            // The child's own subtree is complete before it is attached. Attaching in file order
            // is what lets ReadFields match children[i] with Child(i).
            m_World.AttachToTemplate(Build(children[i]), *object);
        }
        return object;
    }

    // Step three: every field, walking the file again in the same shape.
    void ReadFields(const JsonValue& json, GameObject& object) {
        if (const JsonValue* rect = Member(json, "rect")) {
            ReadContext::Scope scope(m_Context, "rect");
            FieldList<RectTransform>::Of().ReadObject(*rect, &object.Transform(), m_Context);
        }
        const JsonValue& components = ArrayMember(json, "components", m_Context);
        for (std::size_t i = 0; i < components.size(); ++i) {
            ReadContext::Scope list(m_Context, "components");
            ReadContext::Scope item(m_Context, i);
            // Component 0 is the RectTransform, which the file writes as "rect".
            Component& component = *object.ComponentAt(i + 1);
            // The type is looked up from the component itself, not from the file's "type" again.
            // Its Cast turns the Component into the pointer that the field list reads into.
            const ComponentType& type = m_Context.Registry().Require(component);
            // ComponentKeys names the two keys that AddComponent has already dealt with and that
            // are not fields of the component.
            type.Fields().ReadObject(components[i], type.Cast()(component), m_Context, ComponentKeys);
        }
        const JsonValue& children = ArrayMember(json, "children", m_Context);
        for (std::size_t i = 0; i < children.size(); ++i) {
            ReadContext::Scope list(m_Context, "children");
            ReadContext::Scope item(m_Context, i);
            ReadFields(children[i], *object.Child(i));
        }
    }

    const DependencyList& Dependencies() const { return m_Dependencies; }

private:
    // Adds exactly one component for each entry of the list; the index i + 1 in ReadFields depends
    // on that.
    void AddComponent(GameObject& object, const JsonValue& json) {
        if (!json.is_object())
            m_Context.Fail("expected a component {\"type\": name, ...}");
        std::string typeName;
        {
            ReadContext::Scope scope(m_Context, "type");
            // A missing type is read as JSON null inside the "type" scope, so it is handled like a
            // value of the wrong kind.
            FieldTraits<std::string>::Read(json.contains("type") ? json["type"] : JsonValue(), typeName,
                                           m_Context);
        }
        const ComponentType* type = m_Context.Registry().Find(typeName);
        if (!type) {
            ReadContext::Scope scope(m_Context, "type");
            m_Context.Fail("unknown component type " + typeName +
                           (typeName == "RectTransform" ? " (an object's placement is its \"rect\")" : ""));
        }
        Component* component = object.AddComponent(type->Create());
        if (const JsonValue* enabled = Member(json, "enabled")) {
            ReadContext::Scope scope(m_Context, "enabled");
            bool on = true;
            FieldTraits<bool>::Read(*enabled, on, m_Context);
            component->SetEnabled(on);
        }
        // Only gathers the assets that the fields name. The fields keep their defaults until
        // ReadFields, when the assets have been loaded.
        type->Fields().CollectObject(json, m_Dependencies);
    }

    World& m_World;
    AssetReadContext& m_Context;
    DependencyList m_Dependencies;
};

} // namespace

std::shared_ptr<const Prefab> BuildPrefab(World& world, const std::string& key, const JsonValue& json,
                                          const std::string& file, bool isScene,
                                          AssetReadContext::Loader load) {
    AssetReadContext context(world.Registry(), std::move(load));
    Builder builder(world, context);
    try {
        std::vector<const JsonValue*> rootJson;
        if (isScene) {
            // The size test refuses any key beside "roots".
            if (!json.is_object() || !json.contains("roots") || json.size() != 1)
                context.Fail("a scene file is {\"roots\": [objects...]}");
            const JsonValue& roots = ArrayMember(json, "roots", context);
            if (roots.empty()) {
                ReadContext::Scope scope(context, "roots");
                context.Fail("a scene needs at least one root object");
            }
            // Pointers into the caller's JSON, used by both walks below, so a single-root prefab
            // and a scene can share the same loops.
            for (const JsonValue& root : roots)
                rootJson.push_back(&root);
        } else {
            rootJson.push_back(&json);
        }
        std::vector<std::unique_ptr<GameObject>> roots;
        std::vector<GameObject*> rootPointers;
        for (std::size_t i = 0; i < rootJson.size(); ++i) {
            // Filled only for a scene, whose places begin with "roots" and an index; a prefab's
            // begin at the top of the file. The item is destroyed before the list, so the scopes
            // close in reverse order.
            std::optional<ReadContext::Scope> list, item;
            if (isScene) {
                list.emplace(context, "roots");
                item.emplace(context, i);
            }
            roots.push_back(builder.Build(*rootJson[i]));
            // The raw pointers stay good when the vector grows, since only the owning pointers
            // move and not the objects.
            rootPointers.push_back(roots.back().get());
        }
        // Must come after the last Build, when the dependency list is complete, and before the
        // first ReadFields. SetRoots likewise needs the full set of roots, as a field in the first
        // root may name an object in the last.
        context.LoadDependencies(builder.Dependencies());
        context.SetRoots(rootPointers, isScene);
        for (std::size_t i = 0; i < rootJson.size(); ++i) {
            std::optional<ReadContext::Scope> list, item;
            if (isScene) {
                list.emplace(context, "roots");
                item.emplace(context, i);
            }
            builder.ReadFields(*rootJson[i], *roots[i]);
        }
        // The context ends with this function, so the prefab takes over the pointers that keep the
        // loaded assets alive.
        return std::make_shared<Prefab>(world, key, std::move(roots), context.Loaded());
    } catch (const FieldError& error) {
        // A field error knows its place but not its file, which is added here. If anything throws,
        // the roots built so far are destroyed with their vector.
        throw AssetFormatError(file, error.Pointer(), error.Message());
    }
}

} // namespace Engine
