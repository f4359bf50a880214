#pragma once

#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBasePage.h"

#include <string>

namespace Tesselle::UI::Common {

// A one-line message that shows for two seconds of game time and closes itself. Its template
// is a popup that neither pauses the popup under it nor closes another toast, and blocks no
// input; toasts open at once stack downward, each in the first free slot, so they stay
// readable.
class UIToastPopup : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* Address = "Common/UIToastPopup";
    static constexpr double ShowMilliseconds = 2000;
    // How far each further toast sits below the one before it, in canvas units.
    static constexpr float SlotSpacing = 110;

    Engine::Ref<Engine::Text> MessageLbl;

    // Opens a toast with `message`; returns at once.
    static void Show(std::string message);

    void OnCreate(const KorvoFramework::Objects& objects) override;
    int Slot() const { return m_Slot; }

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBasePage::DeclareFields(fields);
        fields.AddRequired("MessageLbl", &UIToastPopup::MessageLbl);
    }

private:
    // Opens the toast, waits its time, closes it.
    static Engine::Task<void> ShowFor(std::string message);
    // Moves the toast to the lowest slot no other open toast holds.
    void TakeFreeSlot();

    int m_Slot = -1;
    Engine::Vector2 m_TemplatePosition;
};

} // namespace Tesselle::UI::Common
