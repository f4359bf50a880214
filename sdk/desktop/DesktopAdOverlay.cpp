/*
 * Builds and runs a simulated full-screen ad driven by one elapsed time. Open makes the canvas,
 * fills the component's fields and calls Build; after that Update measures the time each frame and
 * Refresh shows it in the countdown and the close button. Running out of time and a permitted
 * Close both end in Finish, which tells the SDK and destroys the object. The SDK is held weakly,
 * so an overlay that outlives it simply reports to nobody.
 */
#include "sdk/desktop/DesktopAdOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/desktop/DesktopAdViews.h"
#include "sdk/desktop/DesktopAdsSdk.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Sdk::Desktop {
namespace {

constexpr Engine::Color Backdrop{0.06f, 0.07f, 0.10f, 0.96f};
constexpr Engine::Color Card{0.16f, 0.19f, 0.27f, 1};
constexpr Engine::Color Stripe{0.98f, 0.78f, 0.18f, 1};
constexpr Engine::Color Ink{0.12f, 0.12f, 0.12f, 1};
constexpr Engine::Color Paper{0.95f, 0.96f, 0.98f, 1};

} // namespace

void DesktopAdOverlay::Open(std::weak_ptr<DesktopAdsSdk> sdk, std::string placement, std::string adType,
                            const DesktopAdSettings& settings) {
    Engine::Canvas* canvas = DesktopAdViews::MakeCanvas("DesktopAdOverlay");
    auto* overlay = canvas->GetGameObject().AddComponent<DesktopAdOverlay>();
    // The fields are set before Build, which reads the ad type, the placement and the settings.
    overlay->m_Sdk = std::move(sdk);
    overlay->m_Placement = std::move(placement);
    overlay->m_AdType = std::move(adType);
    overlay->m_Settings = settings;
    overlay->m_StartTime = Engine::Time::unscaledTime();
    overlay->Build();
    Engine::Log::Info("desktop ad SDK: showing " + overlay->m_AdType + " " + overlay->m_Placement);
}

DesktopAdOverlay* DesktopAdOverlay::Current() {
    // Searches the world on each call and keeps no pointer, so there is none to clear when an ad
    // ends.
    return Engine::World::Get().FindObjectOfType<DesktopAdOverlay>();
}

void DesktopAdOverlay::Build() {
    Engine::GameObject& root = GetGameObject();
    // The empty size makes the panel fill the canvas.
    Engine::GameObject* backdrop = DesktopAdViews::MakePanel(root, "Backdrop", Backdrop, {}, {});
    // The backdrop takes every tap, so nothing under the ad can be pressed while it plays.
    backdrop->AddComponent<Engine::Button>()->onClick.AddListener([this] { Click(); });
    DesktopAdViews::MakePanel(root, "Banner", Stripe, {0, 560}, {720, 120});
    DesktopAdViews::MakeText(root, "BannerLbl", "SIMULATED ADVERTISING", 44, Ink, {0, 575}, {700, 60});
    DesktopAdViews::MakeText(root, "BannerNote", "desktop test ad - no real advertiser", 24, Ink, {0, 528},
                             {700, 36});
    Engine::GameObject* card = DesktopAdViews::MakePanel(root, "Card", Card, {0, 40}, {600, 600});
    // The card shows its flat colour until the art arrives. The task is kept in a member so that
    // it is held for as long as the overlay.
    m_Dressing =
        DesktopAdViews::Dress(card->GetComponent<Engine::Image>(), DesktopAdViews::OverlayCardSprite);
    // An ad type other than "rewarded" is labelled an interstitial.
    const std::string kind = m_AdType == "rewarded" ? "Rewarded video" : "Interstitial";
    DesktopAdViews::MakeText(root, "KindLbl", kind, 48, Paper, {0, 220}, {560, 70});
    DesktopAdViews::MakeText(root, "PlacementLbl", m_Placement, 30, Stripe, {0, 150}, {560, 50});
    m_Countdown = DesktopAdViews::MakeText(root, "CountdownLbl", "", 96, Paper, {0, 0}, {560, 140});
    const std::string hint =
        m_AdType == "rewarded" ? "Watch to the end for the reward" : "The game continues after the ad";
    DesktopAdViews::MakeText(root, "HintLbl", hint, 28, Paper, {0, -150}, {560, 50});
    m_CloseButton = DesktopAdViews::MakePanel(root, "CloseBtn", Paper, {270, 470}, {140, 64});
    m_CloseButton->AddComponent<Engine::Button>()->onClick.AddListener([this] { Close(); });
    DesktopAdViews::MakeText(*m_CloseButton, "CloseLbl", "Close X", 30, Ink, {}, {});
    // Comes last because it uses the countdown and the button made above. It sets the first frame:
    // with the default settings "15 s" and no close button.
    Refresh();
}

double DesktopAdOverlay::SecondsLeft() const {
    return std::max(0.0, m_Settings.videoSeconds - m_Elapsed);
}

bool DesktopAdOverlay::IsClosable() const {
    return m_Elapsed >= m_Settings.closableAfterSeconds;
}

void DesktopAdOverlay::Update() {
    // Keeps an update that still arrives after Finish from reporting the end a second time.
    if (m_Finished)
        return;
    // Measured from the start, not summed per frame, so the length is exact.
    m_Elapsed = Engine::Time::unscaledTime() - m_StartTime;
    // Tested before the refresh, so a long frame that jumps past the end counts as played to the
    // end. If the closable time is longer than the video, the close button never appears and the
    // ad ends here.
    if (m_Elapsed >= m_Settings.videoSeconds) {
        Finish(true);
        return;
    }
    Refresh();
}

void DesktopAdOverlay::Refresh() {
    // Rounded up, so 14.2 seconds left reads "15 s" and 0.3 reads "1 s"; zero is not shown while
    // the ad still runs.
    m_Countdown->SetText(std::to_string(static_cast<int>(std::ceil(SecondsLeft()))) + " s");
    m_CloseButton->SetActive(IsClosable());
}

bool DesktopAdOverlay::Close() {
    // Close is public, so hiding the button is not enough: the time is tested here too.
    if (m_Finished || !IsClosable())
        return false;
    Finish(false);
    return true;
}

void DesktopAdOverlay::Click() {
    if (std::shared_ptr<DesktopAdsSdk> sdk = m_Sdk.lock())
        sdk->OnAdClicked(m_Placement, m_AdType);
}

void DesktopAdOverlay::Finish(bool playedToEnd) {
    // Set before anything else, so that Update and Close do nothing from here on.
    m_Finished = true;
    Engine::Log::Info("desktop ad SDK: " + m_Placement +
                      (playedToEnd ? " played to its end" : " closed early"));
    if (std::shared_ptr<DesktopAdsSdk> sdk = m_Sdk.lock())
        sdk->OnFullScreenAdFinished(m_Placement, m_AdType, playedToEnd);
    // Destroyed last, since the calls above still read the placement and ad type from this object.
    Engine::Destroy(GetGameObject());
}

} // namespace Orvane::Sdk::Desktop
