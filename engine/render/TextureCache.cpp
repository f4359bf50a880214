/*
 * Loads image files into textures and builds two small white ones, all kept until the cache is
 * destroyed. A file goes through Get to Load, which converts it to ARGB8888, spreads colour into
 * its transparent edges, notes whether it is fully opaque and uploads it. White and Dot are made
 * on first use by Make, which fills a surface pixel by pixel from a function. The pixel helpers
 * rely on that one 32-bit format, with alpha in the top byte.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Engine {

namespace {

constexpr int WhiteSize = 8;
constexpr int DotSize = 32;
constexpr int BleedPasses = 2;

// Row `y` of an ARGB8888 surface.
Uint32* Row(const SDL_Surface& surface, int y) {
    // The pitch is in bytes and may include padding, so the step is taken on a byte pointer before
    // the cast to pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
}

bool Opaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xFF)
                return false;
    }
    return true;
}

// The pixels of an ARGB8888 surface by place.
class PixelGrid {
public:
    explicit PixelGrid(SDL_Surface& surface) : width(surface.w), height(surface.h), m_Surface(surface) {}

    Uint32& At(int x, int y) { return Row(m_Surface, y)[x]; }
    // Counts pixels without row padding, so it fits arrays of Count() elements but not the
    // surface's own memory.
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width + x); }
    std::size_t Count() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

    const int width, height;

private:
    SDL_Surface& m_Surface;
};

// The mean colour (alpha left at zero) of the lending pixels around (x, y), if any lends.
std::optional<Uint32> LentColour(PixelGrid& grid, const std::vector<char>& lends, int x, int y) {
    // Channels are summed apart so that none carries into the next, and the division rounds down:
    // lenders with red 255 and 100 give 177.
    unsigned r = 0, g = 0, b = 0, count = 0;
    // The 3 × 3 block is clipped to the image, so a corner pixel looks at four places including
    // itself.
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, grid.height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, grid.width - 1); ++nx) {
            if (!lends[grid.Index(nx, ny)])
                continue;
            const Uint32 p = grid.At(nx, ny);
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return ((r / count) << 16) | ((g / count) << 8) | (b / count);
}

// Colours every pixel that does not lend yet but has a neighbour that does. Those it colours
// lend from the next pass on, so that a pass spreads the colour one pixel further.
void BleedPass(PixelGrid& grid, std::vector<char>& lends) {
    // Newly coloured pixels wait here until the scan ends. If they lent at once, colour would run
    // on to the right and downward within a single pass. With one visible pixel at x = 5 in a row,
    // the first pass colours 4 and 6, the second 3 and 7.
    std::vector<std::size_t> coloured;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (lends[grid.Index(x, y)])
                continue;
            // Still fully transparent: only what smoothing mixes in changes.
            if (const std::optional<Uint32> colour = LentColour(grid, lends, x, y)) {
                grid.At(x, y) = *colour;
                coloured.push_back(grid.Index(x, y));
            }
        }
    }
    for (std::size_t index : coloured)
        lends[index] = 1;
}

} // namespace

// Has to run before the renderer is destroyed, because SDL frees a renderer's remaining textures
// along with it.
TextureCache::~TextureCache() {
    for (auto& [file, texture] : m_Textures)
        if (texture)
            SDL_DestroyTexture(texture);
    for (SDL_Texture* made : {m_White, m_Dot})
        if (made)
            SDL_DestroyTexture(made);
}

SDL_Texture* TextureCache::Get(const std::string& file) {
    if (auto it = m_Textures.find(file); it != m_Textures.end())
        return it->second;
    // A failure is remembered too, so a missing file is reported once, not every frame.
    return m_Textures.emplace(file, Load(file)).first->second;
}

SDL_Texture* TextureCache::Load(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("cannot load image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) {
        Log::Error("cannot convert image " + file + ": " + SDL_GetError());
        return nullptr;
    }
    // Comes before the upload, which copies the pixels as they are then. It leaves every alpha
    // value unchanged, so the opacity test gives the same answer either way.
    BleedEdges(*pixels);
    const bool opaque = Opaque(*pixels);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, pixels);
    SDL_FreeSurface(pixels);
    if (!texture) {
        Log::Error("cannot make a texture of " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The set holds bare pointers, which stay valid because loaded textures are freed only in the
    // destructor.
    if (opaque)
        m_Opaque.insert(texture);
    return texture;
}

// The function is a plain pointer, so a lambda passed here cannot capture anything. After a
// failure White and Dot still hold null and try again on their next call.
SDL_Texture* TextureCache::Make(const char* what, int size, Uint32 (*shade)(int x, int y, int size)) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (pixels) {
        for (int y = 0; y < size; ++y) {
            Uint32* row = Row(*pixels, y);
            for (int x = 0; x < size; ++x)
                row[x] = shade(x, y, size);
        }
        texture = SDL_CreateTextureFromSurface(m_Renderer, pixels);
        SDL_FreeSurface(pixels);
    }
    if (!texture) {
        Log::Error(std::string("cannot make the ") + what + " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* TextureCache::White() {
    if (!m_White)
        m_White = Make("white", WhiteSize, [](int, int, int) -> Uint32 { return 0xFFFFFFFF; });
    return m_White;
}

SDL_Texture* TextureCache::Dot() {
    if (!m_Dot) {
        m_Dot = Make("dot", DotSize, [](int x, int y, int size) -> Uint32 {
            const float half = static_cast<float>(size) / 2;
            // Measures from the pixel's centre, which keeps the dot symmetric: at size 32, columns
            // 15 and 16 lie at -1/32 and +1/32.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                        dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Falls from 1 at the centre to 0 at distance 1; the clamp keeps the corners, about
            // 1.37 away, at zero. A fade of 0.5 gives 255 × 0.25 × 2 = 127.5, rounded to alpha
            // 128.
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Smooth toward the edge, so the dot has no visible rim.
            const auto alpha = static_cast<Uint32>(std::lround(255.0f * fade * fade * (3 - 2 * fade)));
            // The colour stays white even at alpha zero, so smooth scaling mixes no dark into the
            // edge.
            return (alpha << 24) | 0x00FFFFFF;
        });
    }
    return m_Dot;
}

// A null texture has size (0, 0).
Vector2 TextureCache::SizeOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void TextureCache::BleedEdges(SDL_Surface& surface) {
    PixelGrid grid(surface);
    // Which pixels lend their colour: the visible ones, then those coloured by a pass.
    std::vector<char> lends(grid.Count());
    // Any alpha above zero counts as visible, so half-transparent edge pixels lend their colour
    // and keep it.
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            lends[grid.Index(x, y)] = (grid.At(x, y) >> 24) != 0;
    for (int pass = 0; pass < BleedPasses; ++pass)
        BleedPass(grid, lends);
}

} // namespace Engine
