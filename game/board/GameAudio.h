#pragma once

namespace Tesselle::UI::Game::GameAudio {

// The click that the game's buttons and samples play.
inline constexpr const char* ClickSound = "Game/Audios/sound_click.mp3";

} // namespace Tesselle::UI::Game::GameAudio
