/*
 * Finds one face through fontconfig at construction, then opens it with SDL_ttf on demand, once
 * for each clamped size and weight, and keeps what it opened until destruction. Measuring rounds a
 * fractional size to a whole one, asks the font opened there and scales the answer back. Without a
 * usable font, lookups give null and measures give 0. The destructor closes the fonts before it
 * quits SDL_ttf, and the last library alive ends fontconfig.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int MinimumSize = 4;
constexpr int MaximumSize = 400;

// Returns the file and face index of the best sans-serif face for Simplified Chinese.
std::pair<std::string, int> FindFace() {
    if (!FcInit())
        return {};
    std::pair<std::string, int> result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    // The configuration's rules and then the defaults have to be filled in before FcFontMatch,
    // which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult matchResult = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &matchResult)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // Copied into a std::string because `file` points into `match`, which is destroyed
            // below. The index stays 0 if the match has none.
            result = {reinterpret_cast<const char*>(file), index};
            // Without a CJK font installed fontconfig still answers, with a Latin face.
            FcCharSet* characters = nullptr;
            if (FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                !FcCharSetHasChar(characters, 0x4E2D))
                Log::Warning("the font " + result.first +
                             " has no Chinese characters; they will show as boxes");
        }
        FcPatternDestroy(match);
    }
    // The pattern took its own copy of the language set, so both need freeing.
    FcLangSetDestroy(langs);
    FcPatternDestroy(pattern);
    return result;
}

// Fontconfig's state is process-wide and FcFini is not counted: the last library ends it.
int g_Libraries = 0;

// Nearest whole size within the limits: 17.6 gives 18, 1.5 gives 4 and 1000 gives 400.
int WholeSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), MinimumSize, MaximumSize);
}

} // namespace

FontLibrary::FontLibrary() {
    ++g_Libraries;
    // Counted by SDL_ttf: every library instance inits and quits once.
    if (TTF_Init() != 0)
        Log::Error(std::string("font system failed to start: ") + TTF_GetError());
    std::tie(m_Path, m_Index) = FindFace();
    if (m_Path.empty())
        Log::Error("no font found through fontconfig; texts will not be drawn");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : m_Fonts)
        TTF_CloseFont(font);
    m_Fonts.clear();
    TTF_Quit();
    if (--g_Libraries == 0)
        FcFini();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    // Clamped before the key is built, so sizes 1 and 4 share one entry instead of opening the
    // font twice.
    pixelSize = std::clamp(pixelSize, MinimumSize, MaximumSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end())
        return it->second;
    if (m_Path.empty())
        return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(m_Path.c_str(), pixelSize, m_Index);
    if (!font) {
        // Failures are not put in the map, so each later call tries to open the font again; the
        // flag keeps that from filling the log.
        if (!m_Reported)
            Log::Error("cannot open font " + m_Path + ": " + TTF_GetError());
        m_Reported = true;
        return nullptr;
    }
    // The CJK face has no bold cut: let the rasterizer embolden it.
    if (bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_Fonts.emplace(key, font);
    return font;
}

float FontLibrary::Width(std::string_view utf8, float size, bool bold) {
    const int whole = WholeSize(size);
    TTF_Font* font = Get(whole, bold);
    int width = 0, height = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, &height) != 0)
        return 0;
    // At size 17.6 the font is opened at 18, so a measured width of 90 comes back as 88.
    return static_cast<float>(width) * size / static_cast<float>(whole);
}

float FontLibrary::LineHeight(float size) {
    const int whole = WholeSize(size);
    TTF_Font* font = Get(whole, false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) * size / static_cast<float>(whole) : 0;
}

} // namespace Engine
