#pragma once

#include <unordered_map>

namespace Engine {

class Object;

// What Instantiate made of each object and component of the original: references that
// pointed into the original are redirected to the copy, all others are kept.
class ObjectRemap {
public:
    void Add(const Object& original, Object& copy) { m_Copies[&original] = &copy; }
    // The copy of `original`, or null when it lies outside what was copied.
    Object* Find(const Object* original) const {
        auto found = m_Copies.find(original);
        return found == m_Copies.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const Object*, Object*> m_Copies;
};

} // namespace Engine
