#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

#include <span>
#include <string_view>

namespace Engine {

enum class FitMode { Unconstrained, PreferredSize };
inline std::span<const std::string_view> FieldEnumNames(FitMode) {
    static constexpr std::string_view names[] = {"Unconstrained", "PreferredSize"};
    return names;
}

// Sizes its object to what its content wants (its layout group's children, its text), on
// each axis that is not Unconstrained: a scroll view's content grows with its rows.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode fit) { m_HorizontalFit = fit; }
    FitMode VerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode fit) { m_VerticalFit = fit; }

    // The layout pass calls this once the content is measured.
    void Fit();

    static void DeclareFields(FieldList<ContentSizeFitter>& fields) {
        fields.Add("horizontalFit", &ContentSizeFitter::m_HorizontalFit);
        fields.Add("verticalFit", &ContentSizeFitter::m_VerticalFit);
    }

private:
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

} // namespace Engine
