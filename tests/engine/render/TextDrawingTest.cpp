/*
 * Draws labels and judges them by counting, locating or comparing lit pixels over whole regions,
 * because exact glyph shapes depend on the font. The bounds are therefore loose, and the tests run
 * a frame after changing a label before they read it. The last test draws nothing and compares
 * measured text widths with and without a drawing target.
 */
#include "RenderFixture.h"

#include "engine/scene/World.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {
namespace {

class TextDrawingTest : public RenderFixture {
protected:
    // Pixels of a region that are not the black background.
    int LitPixels(Rect rect) const {
        const std::vector<SDL_Color> pixels = PixelsIn(rect);
        // The channels must sum to more than 60, which leaves out the faintest edge pixels: a grey
        // of 20 per channel does not count, one of 21 does.
        return static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [](SDL_Color c) { return c.r + c.g + c.b > 60; }));
    }
    // Rows of a region, bottom up, with any lit pixel.
    std::pair<float, float> LitRows(Rect rect) const {
        // The bounds start crossed over so that the first lit row sets both. With no lit row they
        // stay crossed, and high minus low comes out negative.
        float low = rect.y + rect.height, high = rect.y;
        for (float y = rect.y; y < rect.y + rect.height; ++y) {
            if (LitPixels({rect.x, y, rect.width, 1}) > 0) {
                low = std::min(low, y);
                high = std::max(high, y);
            }
        }
        return {low, high};
    }
};

TEST_F(TextDrawingTest, ChineseAndLatinTextsDrawGlyphsInsideTheirRectangle) {
    const char* texts[] = {"提现成功", "邀请码: ", "Won 12 points"};
    for (const char* content : texts) {
        SCOPED_TRACE(content);
        Text* text = AddText("Label", {100, 1000, 400, 80}, content, 48);
        loop.RunFrame();
        // Four 48-unit glyphs cover a good part of their boxes.
        EXPECT_GT(LitPixels({100, 1000, 400, 80}), 400);
        // Covers the full width of the target from the bottom up to 10 units below the label.
        EXPECT_EQ(LitPixels({0, 0, 720, 990}), 0) << "nothing is drawn outside the text's rectangle";
        // The next label uses the same rectangle, so this one has to go or its glyphs would be
        // counted again.
        World::Get().Destroy(text->GetGameObject());
    }
}

TEST_F(TextDrawingTest, RichTextRunsTakeTheirOwnColours) {
    Text* text = AddText("Rich", {100, 600, 500, 100},
                         "<color=#FF0000>红红红</color><color=#00FF00>绿绿绿</color>", 60);
    // The text must start at the rectangle's left edge, x = 100, for the colour boundary to fall
    // at 280.
    text->SetAlignment(TextAnchor::MiddleLeft);
    loop.RunFrame();
    auto count = [&](Rect rect, auto predicate) {
        const std::vector<SDL_Color> pixels = PixelsIn(rect);
        return std::count_if(pixels.begin(), pixels.end(), predicate);
    };
    // White passes neither this test nor the one for green, so glyphs that ignored their markup
    // would not be counted.
    auto red = [](SDL_Color c) { return c.r > 150 && c.g < 60; };
    auto green = [](SDL_Color c) { return c.g > 150 && c.r < 60; };
    // Three 60-unit characters of each colour: red up to x = 280, green from there.
    EXPECT_GT(count({100, 600, 170, 100}, red), 300);
    EXPECT_EQ(count({100, 600, 170, 100}, green), 0);
    // The two regions end at 270 and begin at 290, which leaves 10 units on each side of the
    // boundary for strokes that come close to it.
    EXPECT_GT(count({290, 600, 170, 100}, green), 300);
    EXPECT_EQ(count({290, 600, 170, 100}, red), 0);
}

TEST_F(TextDrawingTest, BoldAndSizeMarkupChangeHowMuchAGlyphCovers) {
    Text* text = AddText("Styled", {100, 600, 500, 200}, "永", 40);
    text->SetAlignment(TextAnchor::LowerLeft);
    loop.RunFrame();
    const int regular = LitPixels({100, 600, 500, 200});
    const auto regularRows = LitRows({100, 600, 500, 200});

    text->SetText("<b>永</b>");
    loop.RunFrame();
    EXPECT_GT(LitPixels({100, 600, 500, 200}), regular * 11 / 10) << "bold strokes are thicker";

    text->SetText("<size=120>永</size>");
    loop.RunFrame();
    const auto largeRows = LitRows({100, 600, 500, 200});
    // The size goes from 40 to 120, three times as large. Asking for only 2.5 times leaves room
    // for whole-row rounding and for edge rows too faint to count.
    EXPECT_GT(largeRows.second - largeRows.first, 2.5f * (regularRows.second - regularRows.first));
}

TEST_F(TextDrawingTest, FadingATextDimsItsGlyphsEvenly) {
    Text* text = AddText("Fade", {100, 600, 500, 100}, "提现成功", 60);
    loop.RunFrame();
    const int opaque = LitPixels({100, 600, 500, 100});
    int brightest = 0;
    for (const SDL_Color& c : PixelsIn({100, 600, 500, 100}))
        brightest = std::max(brightest, static_cast<int>(c.r));
    text->SetColor({1, 1, 1, 0.5f});
    loop.RunFrame();
    int halfBrightest = 0;
    for (const SDL_Color& c : PixelsIn({100, 600, 500, 100}))
        halfBrightest = std::max(halfBrightest, static_cast<int>(c.r));
    // White at half alpha over black halves the peak: 255 should become about 127.
    EXPECT_NEAR(halfBrightest, brightest / 2, 4);
    // Dimming can only push edge pixels below the threshold: a grey of 30 per channel sums to 90
    // and counts, but at half alpha it sums to 45 and does not.
    EXPECT_LE(LitPixels({100, 600, 500, 100}), opaque);
}

TEST_F(TextDrawingTest, TextIsMeasuredWithTheRealFontWhileATargetDraws) {
    FontMetrics& metrics = loop.Service<FontMetrics>();
    // The headless estimate gives every Latin letter the same width; the font does not.
    const float narrow = metrics.Width("iiii", 40, false), wide = metrics.Width("WWWW", 40, false);
    EXPECT_GT(wide, narrow * 1.5f);
    EXPECT_GT(metrics.LineHeight(40), 40);

    // Without a target, layout goes back to the estimate (and never to a font that is gone).
    renderer.Open({RenderTargetKind::None});
    // Both strings have four letters, so an estimate by letter count gives equal widths, where the
    // font made the second more than 1.5 times as wide.
    EXPECT_FLOAT_EQ(metrics.Width("iiii", 40, false), metrics.Width("WWWW", 40, false));
}

} // namespace
} // namespace Engine
