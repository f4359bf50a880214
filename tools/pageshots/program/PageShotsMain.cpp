// tesselle-pageshots: a scene file drawn offscreen on the virtual clock and saved as PNG.
//
//   tesselle-pageshots --scene Assets/AddressAssets/Game/GameScene.scene --out page.png [--frames N]
//                      [--prefab KEY ...]   prefabs shown over the scene, on a canvas of their own

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiComponents.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string scene;
    std::vector<std::string> prefabs;
    std::string out = "page.png";
    int frames = 30;
    CLI::App app{"Draws a scene file offscreen and saves the frame"};
    app.add_option("--scene", scene, "the scene's asset key")->required();
    app.add_option("--prefab", prefabs, "prefabs to show over the scene");
    app.add_option("--out", out, "the PNG to write");
    app.add_option("--frames", frames, "frames to run first");
    CLI11_PARSE(app, argc, argv);
    try {
        using namespace Engine;
        MainLoop loop(ClockKind::Virtual);
        ComponentRegistry& registry = loop.Service<ComponentRegistry>();
        RegisterSceneComponents(registry);
        RegisterUiComponents(registry);
        loop.Service<SortingLayers>().SetLayers({"Default", "Window", "Popup", "Top", "Hidden"});
        loop.Service<Renderer>().Open({RenderTargetKind::Offscreen});
        Task<void> load = loop.Service<AssetSystem>().LoadSceneAsync(scene);
        loop.RunUntil([&] { return load.IsCompleted(); }, 60);
        load.GetResult();
        GameObject* top = GameObject::Create("Overlay");
        top->AddComponent<Canvas>()->SetSortingLayerName("Popup");
        top->AddComponent<CanvasScaler>();
        for (const std::string& key : prefabs) {
            Task<GameObject*> made = loop.Service<AssetSystem>().InstantiateAsync(key, top);
            loop.RunUntil([&] { return made.IsCompleted(); }, 60);
            made.GetResult();
        }
        loop.RunFrames(frames);
        loop.Service<Renderer>().Screenshot(out);
        Log::Info("saved " + out);
        return 0;
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return 1;
    }
}
