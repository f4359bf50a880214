/*
 * Keeps ready-scaled copies of texture parts, one per source, part and target size. Get records
 * each request and has Scale render a copy once the same request repeats soon enough and the pixel
 * budget allows it; until then it returns null. EndFrame drops old entries, gives their pixels
 * back to the budget and advances the frame number that Get compares with.
 */
#include "engine/render/ScaledTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/DropUnused.h"

#include <SDL.h>

namespace Engine {

ScaledTextureCache::~ScaledTextureCache() {
    for (auto& [key, entry] : m_Entries)
        if (entry.copy)
            SDL_DestroyTexture(entry.copy);
}

SDL_Texture* ScaledTextureCache::Get(SDL_Texture* source, const SDL_Rect& from, int width, int height) {
    if (!source || width <= 0 || height <= 0)
        return nullptr;
    const Key key{source, from.x, from.y, from.w, from.h, width, height};
    auto [it, asked] = m_Entries.try_emplace(key, Entry{nullptr, m_Frame});
    Entry& entry = it->second;
    // Must be read before the stamp below is renewed. A key last asked for in frame 10 counts as
    // steady in frame 10 or 11; asked for again only in frame 12, it starts over.
    const bool steady = entry.lastUsed == m_Frame - 1 || entry.lastUsed == m_Frame;
    entry.lastUsed = m_Frame;
    if (entry.copy || asked || !steady)
        return entry.copy;
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    // The entry stays without a copy, so a later request tries again. Four copies of 1920 × 1080
    // take 8,294,400 of the 8,388,608 pixels, and a fifth is refused.
    if (m_Pixels + pixels > MaximumPixels)
        return nullptr;
    entry.copy = Scale(source, from, width, height);
    if (entry.copy)
        m_Pixels += pixels;
    return entry.copy;
}

SDL_Texture* ScaledTextureCache::Scale(SDL_Texture* source, const SDL_Rect& from, int width,
                                       int height) const {
    SDL_Texture* copy =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) {
        Log::Error(std::string("cannot make a scaled texture: ") + SDL_GetError());
        return nullptr;
    }
    // The target and the source's blend and modulation are shared state, so they are saved here
    // and restored below even when drawing fails.
    SDL_Texture* target = SDL_GetRenderTarget(m_Renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    // A straight copy, alpha and all, smoothly scaled.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool drawn =
        SDL_SetRenderTarget(m_Renderer, copy) == 0 && SDL_RenderCopy(m_Renderer, source, &from, nullptr) == 0;
    SDL_SetRenderTarget(m_Renderer, target);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!drawn) {
        Log::Error(std::string("cannot scale a texture: ") + SDL_GetError());
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

void ScaledTextureCache::EndFrame(int keepFrames) {
    DropUnused(m_Entries, m_Frame, keepFrames, [this](const Key& key, Entry& entry) {
        if (entry.copy) {
            // Elements 5 and 6 of the key are the copy's width and height, the same product Get
            // added.
            m_Pixels -= static_cast<std::int64_t>(std::get<5>(key)) * std::get<6>(key);
            SDL_DestroyTexture(entry.copy);
        }
    });
    ++m_Frame;
}

} // namespace Engine
