/*
 * Builds and removes the panels that imitate native ads, with the scene itself as the record of
 * which are shown. Show clears the placement's old panel, converts the pixel rectangle to canvas
 * units, then puts the component on a new canvas root with the panel and its texts below it. Find
 * searches the scene by the placement stored on that component, and Remove destroys the root that
 * Find leads to.
 */
#include "sdk/desktop/DesktopNativePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sdk/desktop/DesktopAdViews.h"

#include <algorithm>

namespace Orvane::Sdk::Desktop {
namespace {

constexpr Engine::Color Face{0.97f, 0.95f, 0.88f, 1};
constexpr Engine::Color Tag{0.98f, 0.78f, 0.18f, 1};
constexpr Engine::Color Ink{0.12f, 0.12f, 0.12f, 1};

} // namespace

// Skips objects already marked destroyed, so a panel that Show has just replaced isn't returned in
// place of the new one.
DesktopNativePanel* DesktopNativePanel::Find(const std::string& placement) {
    for (DesktopNativePanel* panel : Engine::World::Get().FindObjectsOfType<DesktopNativePanel>())
        if (panel->m_Placement == placement && !panel->GetGameObject().IsDestroyed())
            return panel;
    return nullptr;
}

void DesktopNativePanel::Show(const std::string& placement, const OrvaneNativeAdViewAttributes& attributes) {
    Remove(placement);
    // A reference size of zero or less leaves pixels unscaled and avoids a division by zero. A
    // refScreenWidth of 1440 gives 720 / 1440 = 0.5.
    const float scaleX = attributes.refScreenWidth > 0 ? ReferenceWidth / attributes.refScreenWidth : 1;
    const float scaleY = attributes.refScreenHeight > 0 ? ReferenceHeight / attributes.refScreenHeight : 1;
    const Engine::Vector2 size{attributes.widthPixel * scaleX, attributes.heightPixel * scaleY};
    // The attributes measure from the upper left corner with y downward, the canvas from its
    // middle with y upward. At scale 1, a 720 by 100 ad at (0, 1180) gets the center (0, -590).
    const Engine::Vector2 center{
        (attributes.upperLeftCornerX + attributes.widthPixel / 2.0f) * scaleX - ReferenceWidth / 2,
        ReferenceHeight / 2 - (attributes.upperLeftCornerY + attributes.heightPixel / 2.0f) * scaleY};
    Engine::Canvas* canvas = DesktopAdViews::MakeCanvas("DesktopNativeAd " + placement);
    Engine::GameObject& root = canvas->GetGameObject();
    auto* component = root.AddComponent<DesktopNativePanel>();
    component->m_Placement = placement;
    Engine::GameObject* panel = DesktopAdViews::MakePanel(root, "Panel", Face, center, size);
    component->m_Dressing =
        DesktopAdViews::Dress(panel->GetComponent<Engine::Image>(), DesktopAdViews::NativePanelSprite);
    const float tagWidth = std::min(size.x, 180.0f);
    // Sits flush with the panel's upper left corner: on a 600 by 300 panel the tag is 180 wide
    // with its center at (-210, 130).
    DesktopAdViews::MakePanel(*panel, "Tag", Tag, {(tagWidth - size.x) / 2, size.y / 2 - 20}, {tagWidth, 40});
    DesktopAdViews::MakeText(*panel, "TagLbl", "Sponsored", 24, Ink,
                             {(tagWidth - size.x) / 2, size.y / 2 - 20}, {tagWidth, 40});
    DesktopAdViews::MakeText(*panel, "BodyLbl", "Simulated native ad: " + placement, 26, Ink, {0, -10},
                             {size.x - 20, std::max(40.0f, size.y - 60)});
}

bool DesktopNativePanel::Remove(const std::string& placement) {
    DesktopNativePanel* panel = Find(placement);
    if (!panel)
        return false;
    Engine::Destroy(panel->GetGameObject());
    return true;
}

} // namespace Orvane::Sdk::Desktop
