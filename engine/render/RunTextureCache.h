#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class FontLibrary;

// A run of text in one font, drawn once into a texture of its own pixel size.
struct RunTexture {
    SDL_Texture* texture = nullptr; // null when there is nothing to show
    int width = 0;
    int height = 0;
    int ascent = 0; // pixels from the texture's top to the baseline
};

// Textures of text runs by text, pixel size, weight and colour. Rasterizing costs far more
// than drawing, and most texts stay the same for many frames; a texture that the last
// frames did not use is freed. The colour's alpha is left to the drawing (a fade does not
// rasterize again).
class RunTextureCache {
public:
    RunTextureCache(SDL_Renderer* renderer, FontLibrary& fonts) : m_Renderer(renderer), m_Fonts(fonts) {}
    ~RunTextureCache();
    RunTextureCache(const RunTextureCache&) = delete;
    RunTextureCache& operator=(const RunTextureCache&) = delete;

    const RunTexture& Get(std::string_view text, int pixelSize, bool bold, SDL_Color color);

    // A frame was drawn: frees what the last `keepFrames` frames did not use.
    void EndFrame(int keepFrames = 120);
    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        RunTexture run;
        std::int64_t lastUsed = 0;
    };

    RunTexture Rasterize(const std::string& text, int pixelSize, bool bold, SDL_Color color) const;

    SDL_Renderer* m_Renderer;
    FontLibrary& m_Fonts;
    std::unordered_map<std::string, Entry> m_Entries;
    std::int64_t m_Frame = 0;
};

} // namespace Engine
