#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "framework/core/BoxedValues.h"

#include <string>

namespace KorvoFramework::UI {

// Any UI element that can be closed and awaited: pages, popups, list items.
class UIBase : public Engine::Component {
public:
    bool IsClosed() const { return m_IsClosed; }

    // Destroys the element's object.
    virtual void Close();

    // Finishes on the first frame at which the element is closed, or once its object is gone.
    Engine::Task<void> WaitForClose();

    // Stops `routine` if it still runs, and empties it.
    void StopRoutineAndReset(Engine::Task<void>& routine);

    // Open a page by address through the page manager, with no parent (see UIManager).
    template <class T> static Engine::Task<Engine::Ref<T>> OpenUIAsync(std::string key, Objects objects);
    static Engine::Task<void> OpenUIAsync(std::string key, Objects objects);
    static void OpenUIAsyncForget(std::string key, Objects objects);

    // Called with the element when its object is destroyed; wired in the template.
    Engine::Event<UIBase*> onDestroyEvent;

    template <class T> static void DeclareFields(Engine::FieldList<T>& fields) {
        fields.Add("onDestroyEvent", &UIBase::onDestroyEvent);
    }

protected:
    // Runs when the element's object is destroyed: marks it closed, then tells onDestroyEvent.
    // Overrides call this first.
    virtual void OnObjectDestroyed();
    // Destruction reaches OnObjectDestroyed; subclasses override that one instead.
    void OnDestroy() final;

    bool m_IsClosed = false;
};

} // namespace KorvoFramework::UI

// The template members above need the whole page manager.
#include "framework/ui/UIManager.h"
