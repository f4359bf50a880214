/*
 * Looks up a material's float by name without adding an entry.
 */
#include "engine/ui/Material.h"

namespace Engine {

float Material::GetFloat(std::string_view name) const {
    auto found = m_Floats.find(std::string(name));
    return found == m_Floats.end() ? 0.0f : found->second;
}

} // namespace Engine
