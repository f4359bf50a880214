/*
 * Builds the whole copy with ObjectCloner, references included, before World::Adopt gives it a
 * place in the hierarchy. The component form also copies the owning object's entire subtree, then
 * returns the matching component.
 */
#include "engine/scene/Instantiate.h"

#include "engine/scene/ObjectCloner.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
// The copy of `original`'s object, adopted under `parent`; `counterpart` is looked up in it.
GameObject* CopyAndAdopt(const GameObject& original, GameObject* parent, const Object* lookup,
                         Object** counterpart) {
    World& world = original.GetWorld();
    ObjectCloner cloner(world);
    std::unique_ptr<GameObject> copy = cloner.Copy(original);
    cloner.Finish();
    // Looked up before Adopt, so the answer does not depend on what the copy's hooks do.
    if (lookup)
        *counterpart = cloner.CopyOf(*lookup);
    return world.Adopt(std::move(copy), parent);
}
} // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    return CopyAndAdopt(original, parent, nullptr, nullptr);
}

Component* InstantiateComponent(const Component& original, GameObject* parent) {
    Object* counterpart = nullptr;
    CopyAndAdopt(original.GetGameObject(), parent, &original, &counterpart);
    return static_cast<Component*>(counterpart);
}

void Destroy(GameObject& object) {
    object.GetWorld().Destroy(object);
}

} // namespace Engine
