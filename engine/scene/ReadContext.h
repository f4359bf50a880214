#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class ComponentRegistry;
class GameObject;

// What reading field values needs from whoever reads a file: the objects of the prefab being
// built (by path), the assets it depends on (loaded beforehand), and the place in the file
// for error messages.
class ReadContext {
public:
    explicit ReadContext(const ComponentRegistry& registry) : m_Registry(registry) {}
    virtual ~ReadContext() = default;
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const ComponentRegistry& Registry() const { return m_Registry; }

    // The object at `path` in what is being read ("" or "." is the root, "Panel/Icon" a
    // descendant); fails when there is none.
    virtual GameObject& ObjectAt(std::string_view path) = 0;
    // A dependency of `kind` by key; null when it could not be loaded (already reported).
    virtual std::shared_ptr<const void> Asset(std::type_index kind, const std::string& key) = 0;
    template <class T> std::shared_ptr<const T> Asset(const std::string& key) {
        return std::static_pointer_cast<const T>(Asset(typeid(T), key));
    }
    // The root object of another prefab, by key; null when it could not be loaded.
    virtual GameObject* Template(const std::string& key) = 0;

    // Where reading is, as a JSON pointer; a Scope adds one step while it lives.
    class Scope {
    public:
        Scope(ReadContext& context, std::string step) : m_Context(context) {
            context.m_Path.push_back(std::move(step));
        }
        Scope(ReadContext& context, std::size_t index) : Scope(context, std::to_string(index)) {}
        ~Scope() { m_Context.m_Path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& m_Context;
    };
    std::string Pointer() const;
    // Throws FieldError at the current place.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const ComponentRegistry& m_Registry;
    std::vector<std::string> m_Path;
};

} // namespace Engine
