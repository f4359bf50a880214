/*
 * Draws each distinct run of text into an SDL texture once and hands out the stored result while
 * it stays in use. Get finds or creates the entry and stamps it with the current frame number;
 * EndFrame frees old entries by that stamp and then advances the number.
 */
#include "engine/render/RunTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/DropUnused.h"
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine {

RunTextureCache::~RunTextureCache() {
    for (auto& [key, entry] : m_Entries)
        if (entry.run.texture)
            SDL_DestroyTexture(entry.run.texture);
}

// The reference outlives later insertions, since an unordered_map does not move its elements, but
// not the entry's removal in EndFrame.
const RunTexture& RunTextureCache::Get(std::string_view text, int pixelSize, bool bold, SDL_Color color) {
    color.a = 255;
    std::string key;
    key.reserve(text.size() + 8);
    // Everything before the text has a fixed length, so different runs cannot share a key: with a
    // 4-byte int it is 4 + 1 + 3 = 8 bytes.
    key.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    key += bold ? 'b' : 'n';
    key += static_cast<char>(color.r);
    key += static_cast<char>(color.g);
    key += static_cast<char>(color.b);
    key += text;
    auto [it, made] = m_Entries.try_emplace(std::move(key));
    it->second.lastUsed = m_Frame;
    // An empty result is stored too, so text that failed is not tried again while its entry lives.
    if (made)
        it->second.run = Rasterize(std::string(text), pixelSize, bold, color);
    return it->second.run;
}

RunTexture RunTextureCache::Rasterize(const std::string& text, int pixelSize, bool bold,
                                      SDL_Color color) const {
    TTF_Font* font = m_Fonts.Get(pixelSize, bold);
    if (!font || text.empty())
        return {};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!glyphs) {
        Log::Error(std::string("cannot draw text: ") + TTF_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, glyphs);
    const RunTexture run{texture, glyphs->w, glyphs->h, TTF_FontAscent(font)};
    SDL_FreeSurface(glyphs);
    if (!texture) {
        Log::Error(std::string("cannot make a text texture: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return run;
}

void RunTextureCache::EndFrame(int keepFrames) {
    DropUnused(m_Entries, m_Frame, keepFrames, [](const std::string&, Entry& entry) {
        if (entry.run.texture)
            SDL_DestroyTexture(entry.run.texture);
    });
    ++m_Frame;
}

} // namespace Engine
