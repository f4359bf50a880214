#pragma once

#include "engine/core/Vector2.h"

#include <SDL_stdinc.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

// Image files made into textures of one renderer, loaded on first use and kept.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : m_Renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image file; null (logged once per file) when it cannot be loaded.
    SDL_Texture* Get(const std::string& file);
    // A small white texture for images without a sprite: a tinted colour is drawn as a
    // stretched texture, which the software renderer blends far faster than a rectangle.
    SDL_Texture* White();
    // A soft white dot, opaque in the middle and fading to its edge: a particle without a sprite.
    SDL_Texture* Dot();
    std::size_t Size() const { return m_Textures.size(); }
    // Whether every pixel of a loaded image is opaque: it may be drawn without blending.
    bool IsOpaque(SDL_Texture* texture) const { return m_Opaque.contains(texture); }

    static Vector2 SizeOf(SDL_Texture* texture);
    // Gives fully transparent pixels the colour of their opaque neighbours (two pixels deep),
    // so that smooth scaling does not pull a dark fringe into a sprite's edges. The surface
    // must be ARGB8888.
    static void BleedEdges(SDL_Surface& surface);

private:
    SDL_Texture* Load(const std::string& file);
    // A texture made from pixels drawn here: `shade` gives each pixel's ARGB.
    SDL_Texture* Make(const char* what, int size, Uint32 (*shade)(int x, int y, int size));

    SDL_Renderer* m_Renderer;
    std::unordered_map<std::string, SDL_Texture*> m_Textures;
    std::unordered_set<SDL_Texture*> m_Opaque;
    SDL_Texture* m_White = nullptr;
    SDL_Texture* m_Dot = nullptr;
};

} // namespace Engine
