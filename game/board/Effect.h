#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeName.h"
#include "engine/task/Task.h"

#include <string>
#include <typeinfo>

namespace Engine {
class RectTransform;
}

namespace Tesselle::UI::Effects {

// Base of ready-made effect objects (the flying coin of the reward popups). Each effect type
// has its template among the built-in resources, named after the class: "Effects/DollorCollect".
class Effect : public Engine::Component {
public:
    static constexpr const char* ResourceFolder = "Effects";

    // Starts the effect's own show; an effect that plays by itself does nothing here.
    virtual void Play() {}
    // Destroys the effect's object.
    void Destroy();

    // A copy of T's template under `parent` at local position `position`, its T; empty when
    // there is no such template (or it carries no T).
    template <class T>
    static Engine::Task<Engine::Ref<T>> Load(Engine::RectTransform* parent, Engine::Vector2 position);

    // The resource path of an effect class's template, from its class name without namespaces.
    static std::string TemplatePath(const std::type_info& type);

private:
    static Engine::Task<Engine::GameObject*>
    LoadObject(std::string path, Engine::Ref<Engine::RectTransform> parent, Engine::Vector2 position);
};

template <class T>
Engine::Task<Engine::Ref<T>> Effect::Load(Engine::RectTransform* parent, Engine::Vector2 position) {
    Engine::GameObject* object = co_await LoadObject(TemplatePath(typeid(T)), parent, position);
    co_return Engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

} // namespace Tesselle::UI::Effects
