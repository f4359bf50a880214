/*
 * Checks rich text parsing on its own, then the line breaking, alignment, truncation and measuring
 * of text elements. The layout tests replace the font measures with simple ones, so that expected
 * widths and positions can be worked out by hand. MakeText builds a label at font size 20,
 * Layout() gives its placed runs, and Lines joins those back into strings. After a setting
 * changes, the tests call Layout() again to see the effect.
 */
#include "UiScene.h"

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

const Color White = Color::White();
// The same colour as the #FAEC4E in the markup below, so parsed runs compare equal.
const Color Gold = Color::FromRgb(0xFAEC4E);

TEST(RichTextTest, SplitsMarkupIntoStyledRuns) {
    const TextStyle base{White, 40, false};
    const TextStyle gold{Gold, 40, false};
    const TextStyle goldBig{Gold, 60, false};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag ends its own kind even when tags cross: in the third case c is still bold but
    // white again. A tag that is unknown, has a bad value or closes nothing stays as plain text,
    // an unclosed one lasts to the end, and empty text gives no runs.
    const Case cases[] = {
        {"Won <color=#FAEC4E><size=60>2500 points</size></color> last time, continue?",
         {{"Won ", base}, {"2500 points", goldBig}, {" last time, continue?", base}}},
        {"<b>Bold</b> and <size=28>元</size>",
         {{"Bold", {White, 40, true}}, {" and ", base}, {"元", {White, 28, false}}}},
        {"<color=#FAEC4E>a<b>b</color>c</b>d",
         {{"a", gold}, {"b", {Gold, 40, true}}, {"c", {White, 40, true}}, {"d", base}}},
        {"a < b, <i>x</i> </b>", {{"a < b, <i>x</i> </b>", base}}},
        {"<color=red>not a colour</color>", {{"<color=red>not a colour</color>", base}}},
        {"<size=0>zero</size>", {{"<size=0>zero</size>", base}}},
        {"<color=#FAEC4E>never closed", {{"never closed", gold}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.text, base, true), c.runs) << c.text;
    // With the last argument false the tags are left in the text as one run.
    EXPECT_EQ(ParseRichText("<b>kept</b>", base, false), (std::vector<TextRun>{{"<b>kept</b>", base}}));
}

// Text laid out with measures that are easy to count: every character 10 wide, lines as
// tall as their font size.
class TextTest : public UiScene {
protected:
    TextTest() {
        loop.Service<FontMetrics>().SetMeasures(
            [](std::string_view utf8, float size, bool) {
                // At size 20 a character is 10 wide, at size 40 it is 20. The bool is ignored, so
                // width depends on the count and the size alone.
                return static_cast<float>(Utf8Count(utf8)) * 10 * size / 20;
            },
            [](float size) { return size; });
    }
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the number of
    // code points: the three bytes of 元 count as 1.
    static std::size_t Utf8Count(std::string_view s) {
        std::size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    }
    Text* MakeText(const std::string& content, Vector2 size) {
        GameObject* object = MakeElement(canvas->GetGameObject(), "Label", {}, size);
        Text* text = object->AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText(content);
        return text;
    }
    // Runs with the same y are taken as one line. An empty line has no run and so is missing here,
    // which is why some tests check lineCount as well.
    static std::vector<std::string> Lines(const TextLayout& layout) {
        std::vector<std::string> lines;
        // Far from any real position, so the first run opens a line; otherwise back() would be
        // called on an empty vector.
        float lastTop = 1e9f;
        for (const PlacedRun& run : layout.runs) {
            if (run.position.y != lastTop)
                lines.emplace_back();
            lines.back() += run.text;
            lastTop = run.position.y;
        }
        return lines;
    }

    Canvas* canvas = MakeCanvas("Canvas");
};

TEST_F(TextTest, WrapsAtSpacesAndAfterWideCharactersToFitTheWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At 10 per character "hello world" needs 110, so it fits in 200 and breaks at 80. The 15
    // letters of "extraordinarily" need 150 but are not split, and three wide characters fill 30
    // exactly.
    const Case cases[] = {
        {"hello world", 200, {"hello world"}},
        {"hello world", 80, {"hello", "world"}},
        {"extraordinarily long", 50, {"extraordinarily", "long"}},
        {"一二三四五六", 30, {"一二三", "四五六"}},
        {"two\nlines", 200, {"two", "lines"}},
        {"<b>bo</b>ld word", 40, {"bold", "word"}}, // a style change inside a word is no break
    };
    for (const Case& c : cases) {
        Text* text = MakeText(c.text, {c.width, 500});
        EXPECT_EQ(Lines(text->Layout()), c.lines) << c.text;
        Destroy(text->GetGameObject());
    }
}

TEST_F(TextTest, AlignsTheBlockAndTruncatesWhatDoesNotFit) {
    // "ab cd" would need 50 of the 40 available, so each word gets its own line.
    Text* text = MakeText("ab cd ef", {40, 50});
    text->SetAlignment(TextAnchor::MiddleCenter);
    // The rectangle is (-20, -25)..(20, 25); three lines of 20 do not fit in 50.
    const TextLayout& layout = text->Layout();
    ASSERT_EQ(layout.lineCount, 2u);
    // A run's position is its top left corner. The two lines that fit are centred as a block, from
    // 20 down to -20.
    EXPECT_EQ(layout.runs[0].position, Vector2(-10, 20)) << "centred: 20 wide in 40, 40 tall in 50";
    EXPECT_EQ(layout.runs[1].position, Vector2(-10, 0));

    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text->Layout().lineCount, 3u);
    text->SetAlignment(TextAnchor::LowerRight);
    // Three lines are 60 tall, so from the bottom at -25 the top is at 35. The x is 20 − 20 = 0.
    EXPECT_EQ(text->Layout().runs.front().position, Vector2(0, 35))
        << "the block's bottom on the bottom edge";
}

TEST_F(TextTest, EachLineIsAlignedOnItsOwnWithoutTheSpacesWhereItWrapped) {
    // The rectangle is (-50, -250)..(50, 250). The empty line is as tall as the font.
    Text* text = MakeText("ab  cd efgh\n\nij", {100, 500});
    text->SetAlignment(TextAnchor::UpperRight);
    const TextLayout& layout = text->Layout();
    ASSERT_EQ(Lines(layout), (std::vector<std::string>{"ab  cd", "efgh", "ij"}));
    EXPECT_EQ(layout.lineCount, 4u);
    // The widest line by four lines of 20, the empty one included.
    EXPECT_EQ(layout.size, Vector2(60, 80));
    EXPECT_EQ(layout.runs[0].position, Vector2(-10, 250)) << "the space where it wrapped dropped";
    EXPECT_EQ(layout.runs[0].width, 60) << "the spaces inside a line kept";
    EXPECT_EQ(layout.runs[1].position, Vector2(10, 230));
    // The right edge at 50 less a width of 20 gives 30. The empty line takes 210 to 190, so this
    // one starts at 190 and not 210.
    EXPECT_EQ(layout.runs[2].position, Vector2(30, 190));

    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(Lines(text->Layout()), (std::vector<std::string>{"ab  cd efgh", "ij"}));
    // Eleven characters now stay on one line; with the empty line and "ij" that makes three.
    EXPECT_EQ(text->Layout().size, Vector2(110, 60));
}

TEST_F(TextTest, LinesAreAsTallAsTheirLargestRunAndTheLayoutFollowsChanges) {
    Text* text = MakeText("small <size=40>BIG</size>\nnext", {500, 500});
    const TextLayout& first = text->Layout();
    ASSERT_EQ(first.runs.size(), 3u);
    // The next line starts 40 lower, not 20, because the larger run sets the height of the whole
    // first line.
    EXPECT_EQ(first.runs[2].position.y, first.runs[0].position.y - 40);
    EXPECT_EQ(first.runs[1].width, 60) << "3 characters at double size";

    text->SetText("changed");
    EXPECT_EQ(Lines(text->Layout()), std::vector<std::string>{"changed"});
    // Narrower than the 70 the word needs. A new size alone, with no new text, must also be
    // reflected in the layout.
    text->Transform().SetSizeDelta({30, 500});
    EXPECT_EQ(text->Layout().size.x, 70) << "a single word stays whole";
    text->SetColor(Gold);
    EXPECT_EQ(text->Layout().runs[0].style.color, Gold);
    EXPECT_EQ(text->PlainText(), "changed");
    EXPECT_EQ(text->PreferredSize(), Vector2(70, 20));
}

} // namespace
} // namespace Engine
