#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// Copies of textures scaled once to the size they are drawn at. SDL's software renderer
// scales a texture every time it draws it, which costs several times a plain copy (a
// stretched full-screen dim: 4.4 ms against 2.5 ms; a hundred 128-pixel blocks shown at 64:
// 1.4 ms against 0.5 ms). A copy is made only for a size asked for on two drawn frames in a
// row, so a sprite whose scale is being animated is not copied at every step; copies no
// frame used for a while are freed, and their total is capped.
class ScaledTextureCache {
public:
    static constexpr std::int64_t MaximumPixels = 8 * 1024 * 1024;

    explicit ScaledTextureCache(SDL_Renderer* renderer) : m_Renderer(renderer) {}
    ~ScaledTextureCache();
    ScaledTextureCache(const ScaledTextureCache&) = delete;
    ScaledTextureCache& operator=(const ScaledTextureCache&) = delete;

    // `source`'s part `from` scaled to width × height, or null when there is none (yet).
    SDL_Texture* Get(SDL_Texture* source, const SDL_Rect& from, int width, int height);

    // A frame was drawn: frees what the last `keepFrames` frames did not use.
    void EndFrame(int keepFrames = 120);
    std::size_t Size() const { return m_Entries.size(); }

private:
    using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
    struct Entry {
        SDL_Texture* copy = nullptr;
        std::int64_t lastUsed = 0;
    };

    SDL_Texture* Scale(SDL_Texture* source, const SDL_Rect& from, int width, int height) const;

    SDL_Renderer* m_Renderer;
    std::map<Key, Entry> m_Entries;
    std::int64_t m_Pixels = 0;
    std::int64_t m_Frame = 0;
};

} // namespace Engine
