/*
 * Turns an effect class into a live object: TemplatePath derives the resource path from the class
 * name, and LoadObject copies the prefab found there for Load to take its component from.
 */
#include "game/board/Effect.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"

namespace Tesselle::UI::Effects {

void Effect::Destroy() {
    Engine::Destroy(GetGameObject());
}

std::string Effect::TemplatePath(const std::type_info& type) {
    std::string name = Engine::TypeName(type);
    // Cuts after the last "::", so a name ending in "Effects::DollorCollect" gives
    // "Effects/DollorCollect"; a name without a scope stays whole.
    if (std::size_t scope = name.rfind("::"); scope != std::string::npos)
        name.erase(0, scope + 2);
    return std::string(ResourceFolder) + "/" + name;
}

Engine::Task<Engine::GameObject*>
Effect::LoadObject(std::string path, Engine::Ref<Engine::RectTransform> parent, Engine::Vector2 position) {
    auto& assets = Engine::MainLoop::Get().Service<Engine::AssetSystem>();
    std::shared_ptr<const Engine::Prefab> prefab = assets.LoadResource<Engine::Prefab>(path);
    if (!prefab)
        co_return nullptr;
    Engine::GameObject* object = prefab->Instantiate(parent ? &parent->GetGameObject() : nullptr);
    // Set after parenting, so the position counts from the parent and replaces the template's own.
    object->Transform().SetLocalPosition(position);
    object->Transform().SetLocalRotation(0);
    co_return object;
}

} // namespace Tesselle::UI::Effects
