#pragma once

#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Animation.h"
#include "engine/ui/AnimationClip.h"
#include "framework/core/BoxedValues.h"
#include "framework/ui/E_UILayer.h"
#include "framework/ui/UIBase.h"

#include <memory>

namespace KorvoFramework::UI {

using AnimationClipAsset = std::shared_ptr<const Engine::AnimationClip>;

// Every page and popup of the game: a component on the root object of a page template. Its
// flags (set in the template) tell the page manager where and how to place it; the manager
// calls OnCreate, OnPause, OnResume and OnClose as the page is opened, covered, uncovered and
// closed. Pages override OnCreate, OnClose and OnObjectDestroyed and call the base first.
class UIBasePage : public UIBase {
public:
    bool isPopup() const { return m_IsPopup; }
    bool isStackPopup() const { return m_IsStackPopup; }
    bool singleton() const { return m_Singleton; }
    bool cached() const { return m_Cached; }
    // Popup for a popup, whatever m_UILayer says.
    virtual E_UILayer UILayer() const;
    // The clip player: the assigned one, or with m_UseAnimation the object's own (added when
    // missing, then remembered). Null when there is none to use.
    Engine::Animation* PageAnimation();

    // Opened (again): marks the page open and starts the create clip without waiting for it.
    virtual void OnCreate(const Objects& objects);
    virtual void OnClose() {}
    // Uncovered by the stacked popup above it: starts the resume clip.
    virtual void OnResume();
    // Covered by a newer stacked popup.
    virtual void OnPause() {}
    // Plays the close clip to its end, then closes.
    virtual Engine::Task<void> CloseAsync();

    // Closing twice does nothing: marks the page closed and hands it to the page manager.
    void Close() override;
    void CloseAsyncForget();

    // Plays `clip` on the page's player and finishes when it has played or the page closes.
    // A clip that fails to play is logged as a warning, never a failure of the page.
    Engine::Task<void> PlayPageAnimationClip(AnimationClipAsset clip);
    // Waits `seconds` of game time; fails with PageCloseException when the page closes first.
    Engine::Task<void> Delay(double seconds);

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        UIBase::DeclareFields(fields);
        fields.Add("m_IsPopup", &UIBasePage::m_IsPopup);
        fields.Add("m_IsStackPopup", &UIBasePage::m_IsStackPopup);
        fields.Add("m_Singleton", &UIBasePage::m_Singleton);
        fields.Add("m_Cached", &UIBasePage::m_Cached);
        fields.Add("m_UILayer", &UIBasePage::m_UILayer);
        fields.Add("m_PageAnimation", &UIBasePage::m_PageAnimation);
        fields.Add("m_UseAnimation", &UIBasePage::m_UseAnimation);
        fields.Add("m_CreateAni", &UIBasePage::m_CreateAni);
        fields.Add("m_ResumeAni", &UIBasePage::m_ResumeAni);
        fields.Add("m_CloseAni", &UIBasePage::m_CloseAni);
        // What a template's close button can call.
        fields.Method("Close", &UIBasePage::Close);
        fields.Method("CloseAsyncForget", &UIBasePage::CloseAsyncForget);
    }

protected:
    bool m_IsPopup = false;
    bool m_IsStackPopup = true;
    bool m_Singleton = true;
    bool m_Cached = false;
    E_UILayer m_UILayer = E_UILayer::Default;
    Engine::Ref<Engine::Animation> m_PageAnimation;
    bool m_UseAnimation = false;
    AnimationClipAsset m_CreateAni;
    AnimationClipAsset m_ResumeAni;
    AnimationClipAsset m_CloseAni;

private:
    friend class UIManager; // clears it before OnCreate and checks it after
    bool m_CreateBaseRan = false;
};

} // namespace KorvoFramework::UI
