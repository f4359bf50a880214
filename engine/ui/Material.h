#pragma once

#include "engine/scene/FieldList.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// What a raw image is drawn with: a named shader and its float properties ("_AniTime").
// A value: each image holds its own copy.
class Material {
public:
    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); }

    bool HasFloat(std::string_view name) const { return m_Floats.find(std::string(name)) != m_Floats.end(); }
    // 0 for a property never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { m_Floats[std::string(name)] = value; }
    const std::map<std::string, float>& Floats() const { return m_Floats; }

    bool operator==(const Material&) const = default;

    static void DeclareFields(FieldList<Material>& fields) {
        fields.Add("shader", &Material::m_Shader);
        fields.Add("floats", &Material::m_Floats);
    }

private:
    std::string m_Shader;
    std::map<std::string, float> m_Floats;
};

} // namespace Engine
