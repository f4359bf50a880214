#pragma once

#include "engine/scene/FieldList.h"
#include "framework/ui/UIBasePage.h"

namespace Tesselle {

// The request overlay: while a blocking server request runs it covers the screen and swallows
// input, showing nothing. Overlapping requests share one overlay, counted, which closes when
// the last of them ends. Opened from the built-in resources at ResourcePath.
class UIBlock : public KorvoFramework::UI::UIBasePage {
public:
    static constexpr const char* ResourcePath = "Common/UIBlock";

    // The open overlay of the current loop, or null when none is open.
    static UIBlock* Instance();

    // The request pipeline's start and end notifications.
    static void OnRequest(bool withBlock);
    static void OnResponse(bool withBlock);
    // One more, or one fewer, blocking request in flight.
    static void OpenBlock();
    static void CloseBlock();

    int ShowCount() const { return m_showCount; }

    void OnCreate(const KorvoFramework::Objects& objects) override;
    void OnClose() override;

    static void DeclareFields(Engine::FieldList<UIBlock>& fields) { UIBasePage::DeclareFields(fields); }

private:
    int m_showCount = 0;
};

} // namespace Tesselle
