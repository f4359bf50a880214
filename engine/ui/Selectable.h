#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

#include <span>
#include <string_view>

namespace Engine {

enum class Transition { None, ColorTint };
inline std::span<const std::string_view> FieldEnumNames(Transition) {
    static constexpr std::string_view names[] = {"None", "ColorTint"};
    return names;
}

// Something the player presses: it tints its target graphic (by default the graphic on its
// own object) pressed while held, and disabled while not interactable.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and active: it reacts to the pointer.
    bool IsInteractable() const { return m_Interactable && IsActiveAndEnabled(); }
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    bool IsPressed() const { return m_Pressed; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    template <class T> static void DeclareFields(FieldList<T>& fields) {
        fields.Add("interactable", &Selectable::m_Interactable);
        fields.Add("transition", &Selectable::m_Transition);
        fields.Add("colors", &Selectable::m_Colors);
        fields.Add("targetGraphic", &Selectable::m_TargetGraphic);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();

private:
    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;
    bool m_Pressed = false;
};

} // namespace Engine
