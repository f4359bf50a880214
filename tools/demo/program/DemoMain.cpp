// tesselle-demo: the engine's drawing, input, sound and tweens on one screen of the game.
//
//   tesselle-demo                              a window (SDL's software renderer)
//   tesselle-demo --gpu                        a window with an accelerated renderer
//   tesselle-demo --offscreen --screenshot F   120 frames offscreen on the virtual clock, saved as PNG
//   --frames N        stop after N frames      --click-frame N   press the start button on frame N
//   --screenshot F    save the last frame      --assets DIR      the asset folder (see AssetRoot.h)

#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tools/demo/DemoArt.h"
#include "tools/demo/DemoScene.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Options {
    bool offscreen = false;
    bool gpu = false;
    int width = 0;
    int height = 0;
    int frames = 0;
    int clickFrame = -1;
    std::string screenshot;
    std::optional<std::filesystem::path> assets;
};

int Run(const Options& options) {
    using namespace Engine;
    MainLoop loop(options.offscreen ? ClockKind::Virtual : ClockKind::Real);
    // The sound device first: players made before it would stay silent.
    if (!options.offscreen)
        loop.Service<AudioSystem>().OpenDevice();
    loop.Service<AssetSystem>().SetRoot(AssetRoot::Find(options.assets));
    Renderer& renderer = loop.Service<Renderer>();
    renderer.Open({options.offscreen ? RenderTargetKind::Offscreen : RenderTargetKind::Window, options.width,
                   options.height, options.gpu, "Tesselle demo"});
    loop.Service<InputSystem>();

    const Tesselle::Demo::DemoArt art = Tesselle::Demo::DemoArt::Load(loop);
    Tesselle::Demo::DemoScene scene(loop, art, true);

    // Offscreen there is nobody to close a window: a fixed run.
    const int frames = options.frames > 0 ? options.frames : options.offscreen ? 120 : 0;
    for (int frame = 1; !loop.QuitRequested() && (frames == 0 || frame <= frames); ++frame) {
        if (frame == options.clickFrame)
            loop.Service<EventSystem>().Click(EventSystem::ScreenPointOf(scene.StartButton().Transform()));
        loop.RunFrame();
        loop.Clock().WaitForNextFrame();
    }
    if (!options.screenshot.empty()) {
        renderer.Screenshot(options.screenshot);
        Log::Info("saved " + options.screenshot);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{
        "Tesselle's engine demo: sprites, Chinese and rich text, a bouncing button with a sound, tweens"};
    app.add_flag("--offscreen", options.offscreen, "draw into memory on the virtual clock, no window");
    app.add_flag("--gpu", options.gpu, "an accelerated renderer for the window");
    app.add_option("--width", options.width, "window or surface width (0: fit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--height", options.height, "window or surface height (0: fit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--frames", options.frames, "stop after this many frames (0: until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--click-frame", options.clickFrame, "press the start button on this frame");
    app.add_option("--screenshot", options.screenshot, "save the last frame as PNG");
    app.add_option("--assets", options.assets,
                   "the asset folder (default: the game's, found as it finds it)");
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        return 1;
    }
}
