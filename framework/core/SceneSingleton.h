#pragma once

#include "engine/core/MainLoop.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"
#include "engine/scene/World.h"

namespace KorvoFramework {

// Base of components that exist once, on an object that survives scene loads:
// `class UIManager : public SceneSingleton<UIManager>`. The first access takes a T already
// among the loaded objects, or makes one on a new object "(singleton) <type name>"; either
// way the object is marked to survive scene loads. Once that object is destroyed the
// accessor answers null for the rest of the loop's life (callers at exit must expect it).
// The state is per main loop, like everything else in the world. Main thread only, so the
// creation needs no lock.
template <class T> class SceneSingleton : public Engine::Component {
public:
    static T* Instance() {
        State& state = Engine::MainLoop::Get().Service<State>();
        if (state.applicationIsQuitting)
            return nullptr;
        if (T* instance = state._instance.Get())
            return instance;
        Engine::World& world = Engine::World::Get();
        T* found = world.FindObjectOfType<T>();
        if (found) {
            state.Take(found);
            world.DontDestroyOnLoad(found->GetGameObject());
            return found;
        }
        // Made inactive and activated once it is the instance, so that its Awake (which runs
        // on activation) can already reach Instance() without making a second one.
        Engine::GameObject* object = Engine::GameObject::Create("(singleton) " + Engine::TypeName(typeid(T)));
        object->SetActive(false);
        T* made = object->template AddComponent<T>();
        state.Take(made);
        world.DontDestroyOnLoad(*object);
        object->SetActive(true);
        return state._instance.Get();
    }

protected:
    // Called when the instance's object is destroyed, after the accessor has started to answer
    // null: where subclasses release what they hold.
    virtual void OnSingletonDestory() {}

    // Destruction reaches OnSingletonDestory; subclasses override that one instead.
    void OnDestroy() final {
        Engine::MainLoop* loop = Engine::MainLoop::Current();
        State* state = loop ? loop->FindService<State>() : nullptr;
        if (!state || state->instanceAddress != this)
            return;
        state->applicationIsQuitting = true;
        OnSingletonDestory();
    }

private:
    struct State {
        explicit State(Engine::MainLoop&) {}
        void Take(T* instance) {
            _instance = instance;
            instanceAddress = instance;
        }
        Engine::Ref<T> _instance;
        // Compared in OnDestroy, when the Ref may already read null.
        const SceneSingleton* instanceAddress = nullptr;
        bool applicationIsQuitting = false;
    };
};

} // namespace KorvoFramework
