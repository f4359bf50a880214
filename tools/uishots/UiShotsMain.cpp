// tesselle-uishots: pictures of the common popups and of each text animation at its peak,
// drawn offscreen on the virtual clock over the game's background and a board of blocks.
//
//   tesselle-uishots --out DIR [--assets DIR]
//
// Writes DIR/<name>.png for UIToastPopup (two toasts at once), UIRemindPopup, UINetworkPopup
// and each text animation.

#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"
#include "game/board/TextAnimationController.h"
#include "game/pages/UINetworkPopup.h"
#include "game/pages/UIRemindPopup.h"
#include "game/pages/UIToastPopup.h"
#include "game/startup/GameComponents.h"

#include <CLI/CLI.hpp>

#include <array>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using KorvoFramework::UI::E_UILayer;
using KorvoFramework::UI::UIManager;

const std::string Art = "Assets/AddressAssets/Game/Art/";

// One picture to take. The name serves twice, as the last part of the template path given to the
// player and as the PNG file name, so it must be unique in the table.
struct TextAnimationShot {
    const char* name;
    const char* clip;
    double peakSeconds; // where the pop has settled and everything is fully shown
};

constexpr TextAnimationShot TextAnimations[] = {
    {"AnimationComboFive0US", "AnimationCombo", 0.45},
    {"AnimationComboSix0US", "AnimationCombo", 0.45},
    {"AnimationComboSeven0US", "AnimationCombo", 0.5},
    {"GoalcompletionUS", "Goalcompletion", 0.6},
    {"MissionSuccessAnimationUS", "MissionSuccessAnimation", 0.8},
};

// Owns the main loop and takes the pictures. The constructor leaves a finished scene behind, and
// the public methods then put their popups or animations over it, stepping the loop themselves to
// let time pass.
class Shots {
public:
    // The order matters: component types are registered and the asset root set before the backdrop
    // is built, because building it creates components and loads sprites. The backdrop also steps
    // the loop while it waits for those loads.
    Shots(const std::optional<std::filesystem::path>& assets, std::filesystem::path out)
        : m_Out(std::move(out)) {
        auto& registry = m_Loop.Service<Engine::ComponentRegistry>();
        Tesselle::RegisterAllGameComponents(registry);
        m_Loop.Service<Engine::AssetSystem>().SetRoot(Engine::AssetRoot::Find(assets));
        m_Loop.Service<Engine::Renderer>().Open({Engine::RenderTargetKind::Offscreen, 720, 1280});
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        BuildBackdrop();
    }

    // Delays are in milliseconds of loop time. At the first picture the older toast has had 300 +
    // 400 = 700 ms and the newer one 400 ms, plus the frame that Save runs, so both are caught in
    // one image.
    void Popups() {
        Tesselle::UI::Common::UIToastPopup::Show("已复制");
        m_Loop.RunFor(300);
        Tesselle::UI::Common::UIToastPopup::Show("视频正在加载，请稍后尝试");
        m_Loop.RunFor(400);
        Save("UIToastPopup");
        m_Loop.RunFor(2500);

        // Show returns a task, which is kept rather than waited on; the loop has to run for it to
        // progress. The result is read only once the task has completed, and an empty reference is
        // skipped.
        Engine::Task<Engine::Ref<Tesselle::UI::Common::UIRemindPopup>> remind =
            Tesselle::UI::Common::UIRemindPopup::Show("请先绑定微信");
        m_Loop.RunFor(500);
        Save("UIRemindPopup");
        if (remind.IsCompleted())
            if (auto page = remind.GetResult())
                page->Close();

        Engine::Task<Engine::Ref<Tesselle::UI::Common::UINetworkPopup>> notice =
            Tesselle::UI::Common::UINetworkPopup::Show();
        m_Loop.RunFor(500);
        Save("UINetworkPopup");
        if (notice.IsCompleted())
            if (auto page = notice.GetResult())
                page->Close();
        // Gives the closed popup two frames before the next pictures begin.
        m_Loop.RunFrames(2);
    }

    // Plays the table's entries one at a time, timing each from the moment the player reports a
    // current animation, so loading time doesn't eat into the peak delay.
    void TextAnimations() {
        Tesselle::TextAnimationController& player = *Tesselle::TextAnimationController::Instance();
        // The leading :: is needed because inside the class the plain name means this method, not
        // the table.
        for (const TextAnimationShot& shot : ::TextAnimations) {
            player.Play(std::string("Game/TextAnimations/") + shot.name, shot.clip, true);
            // One frame for the template to load, then the clip runs from its start.
            m_Loop.RunUntil([&] { return player.PlayingAniInfo() != nullptr; }, 10);
            // The table holds seconds and the loop takes milliseconds, so 0.45 runs for 450.
            m_Loop.RunFor(shot.peakSeconds * 1000);
            Save(shot.name);
            player.StopPlayingAni();
            // Waits for the queue to drain so that the next entry doesn't start behind this one.
            m_Loop.RunUntil([&] { return player.QueuedCount() == 0; }, 10);
        }
    }

private:
    // Behaves as a blocking call: it steps the loop until the sprite load completes, then assigns
    // the result. The size comes from the caller, not from the sprite, and the returned image lets
    // the caller parent more objects under it.
    Engine::Image* AddImage(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                            Engine::Vector2 position, Engine::Vector2 size) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
        object->Transform().SetAnchoredPosition(position);
        object->Transform().SetSizeDelta(size);
        auto* image = object->AddComponent<Engine::Image>();
        Engine::Task<Engine::AssetPointer<Engine::Sprite>> load =
            m_Loop.Service<Engine::AssetSystem>().LoadAsync<Engine::Sprite>(Art + sprite);
        m_Loop.RunUntil([&] { return load.IsCompleted(); }, 10);
        image->SetSprite(load.GetResult());
        return image;
    }

    // The game's background and a board of blocks in a fixed pattern, on the Default layer.
    void BuildBackdrop() {
        Engine::GameObject& canvas = UIManager::Instance()->GetCanvas(E_UILayer::Default)->GetGameObject();
        Engine::GameObject& backdrop = *Engine::GameObject::Create("Backdrop", &canvas);
        backdrop.Transform().SetSizeDelta({720, 1280});
        AddImage(backdrop, "Background", "backgrounds/bg_game.png", {0, 0}, {720, 1280});
        Engine::Image* frame = AddImage(backdrop, "Board", "ui/board_frame.png", {0, -60}, {700, 700});
        const std::array<const char*, 5> colours{"red", "yellow", "blue", "green", "purple"};
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column) {
                // Depends only on the cell, so every run gives the same board. Row 2, column 3
                // gives 14 + 9 + 6 = 29, and 29 % 5 = 4 picks purple. The modulus must match the
                // number of colours.
                const int colour = (row * 7 + column * 3 + row * column) % 5;
                // Ten blocks at a pitch of 66 span offsets -297 to -297 + 66 * 9 = 297, symmetric
                // about zero. At 64 wide they leave gaps of 2.
                AddImage(frame->GetGameObject(), "Block",
                         std::string("blocks/block_") + colours[colour] + ".png",
                         {-297.0f + 66 * column, -297.0f + 66 * row}, {64, 64});
            }
    }

    // Runs one more frame before capturing, so changes made since the last step are drawn. The
    // output folder must already exist; main creates it.
    void Save(const std::string& name) {
        m_Loop.RunFrame();
        const std::filesystem::path file = m_Out / (name + ".png");
        m_Loop.Service<Engine::Renderer>().Screenshot(file.string());
        Engine::Log::Info("saved " + file.string());
    }

    // Initialised before the constructor body runs, which takes its services from it.
    Engine::MainLoop m_Loop{Engine::ClockKind::Virtual};
    std::filesystem::path m_Out;
};

} // namespace

int main(int argc, char** argv) {
    std::string out;
    std::optional<std::filesystem::path> assets;
    CLI::App app{"Pictures of the common popups and the text animations at their peaks"};
    app.add_option("--out", out, "folder for the PNG files")->required();
    app.add_option("--assets", assets, "the asset folder (default: the game's, found as it finds it)");
    // Returns from main by itself on bad arguments or a help request, before any folder is created
    // or the engine starts.
    CLI11_PARSE(app, argc, argv);
    try {
        // An existing folder is accepted; failure to create one throws and ends in the handler
        // below with exit code 1.
        std::filesystem::create_directories(out);
        Shots shots(assets, out);
        shots.Popups();
        shots.TextAnimations();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("tesselle-uishots: ") + error.what());
        return 1;
    }
    return 0;
}
