#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine {

class MainLoop;

// The per-loop measure of text, which layout needs before anything is drawn. Headless it
// estimates from the characters (wide scripts as wide as the size, Latin a little over
// half); the renderer installs its fonts' real measures, and texts lay out again.
class FontMetrics {
public:
    using WidthMeasure = std::function<float(std::string_view utf8, float fontSize, bool bold)>;
    using HeightMeasure = std::function<float(float fontSize)>;

    explicit FontMetrics(MainLoop&) {}

    float Width(std::string_view utf8, float fontSize, bool bold) const;
    // The distance from one line's top to the next line's top.
    float LineHeight(float fontSize) const;
    void SetMeasures(WidthMeasure width, HeightMeasure lineHeight);
    // Changes whenever the measures do, so that cached layouts know to redo themselves.
    std::uint64_t Version() const { return m_Version; }

private:
    WidthMeasure m_Width;
    HeightMeasure m_LineHeight;
    std::uint64_t m_Version = 1;
};

} // namespace Engine
