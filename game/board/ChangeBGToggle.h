#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Image;
class Toggle;
template <class Owner> class FieldList;
} // namespace Engine

namespace Tesselle::UI {

// A toggle's background that shows one sprite while the toggle is on and another while it is
// off. The image is the object's own unless the template names another.
class ChangeBGToggle : public Engine::Component {
public:
    std::shared_ptr<const Engine::Sprite> OnSprite;
    std::shared_ptr<const Engine::Sprite> OffSprite;

    static void DeclareFields(Engine::FieldList<ChangeBGToggle>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool on);

    Engine::Ref<Engine::Toggle> m_Toggle;
    Engine::Ref<Engine::Image> m_BgImage;
    std::uint64_t m_Listener = 0;
};

} // namespace Tesselle::UI
