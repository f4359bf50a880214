#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Opens the game's fonts by size and weight. The face is found through fontconfig, asking
// for a sans-serif that covers Simplified Chinese, and opened at the face index fontconfig
// reports (a .ttc holds several faces; the first is often the wrong script's).
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at `pixelSize` (clamped to 4..400); null if no font could be opened (logged once).
    TTF_Font* Get(int pixelSize, bool bold);

    // Measures at any size, for laying text out in canvas units: the font is opened at the
    // nearest whole size and the result scaled. 0 without a font.
    float Width(std::string_view utf8, float size, bool bold);
    float LineHeight(float size);

    const std::string& FacePath() const { return m_Path; }
    int FaceIndex() const { return m_Index; }

private:
    std::string m_Path;
    int m_Index = 0;
    bool m_Reported = false;
    std::map<std::pair<int, bool>, TTF_Font*> m_Fonts;
};

} // namespace Engine
