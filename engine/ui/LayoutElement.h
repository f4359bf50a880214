#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// Overrides the size a layout group gives its object (a negative value leaves that axis to
// the object's own content), or takes the object out of its group's layout.
class LayoutElement : public Component {
public:
    float PreferredWidth() const { return m_PreferredWidth; }
    void SetPreferredWidth(float width) { m_PreferredWidth = width; }
    float PreferredHeight() const { return m_PreferredHeight; }
    void SetPreferredHeight(float height) { m_PreferredHeight = height; }
    bool IgnoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_IgnoreLayout = ignore; }

    static void DeclareFields(FieldList<LayoutElement>& fields) {
        fields.Add("preferredWidth", &LayoutElement::m_PreferredWidth);
        fields.Add("preferredHeight", &LayoutElement::m_PreferredHeight);
        fields.Add("ignoreLayout", &LayoutElement::m_IgnoreLayout);
    }

private:
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    bool m_IgnoreLayout = false;
};

} // namespace Engine
