#include "engine/ui/TextLayout.h"

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace Engine {

namespace {

enum class PieceKind { Word, Space, Newline };

// The smallest things a line is made of. A word may be cut in several pieces where its
// style changes; `joined` says a piece continues the word before it.
struct Piece {
    PieceKind kind;
    std::string text;
    const TextStyle* style;
    bool joined = false;
    float width = 0;
};

std::vector<Piece> Split(const std::vector<TextRun>& runs, const FontMetrics& metrics) {
    std::vector<Piece> pieces;
    bool inWord = false; // the last piece was a word that a following letter continues
    for (const TextRun& run : runs) {
        const std::string_view text = run.text;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t start = at;
            const char32_t c = Utf8::Next(text, at);
            const std::string_view bytes = text.substr(start, at - start);
            if (c == U'\n') {
                pieces.push_back({PieceKind::Newline, "", &run.style});
                inWord = false;
            } else if (c == U' ' || c == U'\t') {
                pieces.push_back({PieceKind::Space, " ", &run.style});
                inWord = false;
            } else if (Utf8::IsWide(c)) {
                // A wide character is a word of its own: lines may break on either side.
                pieces.push_back({PieceKind::Word, std::string(bytes), &run.style, false});
                inWord = false;
            } else if (inWord && pieces.back().style == &run.style) {
                pieces.back().text += bytes;
            } else {
                pieces.push_back({PieceKind::Word, std::string(bytes), &run.style, inWord});
                inWord = true;
            }
        }
    }
    for (Piece& piece : pieces)
        piece.width = metrics.Width(piece.text, piece.style->fontSize, piece.style->bold);
    return pieces;
}

struct Line {
    std::vector<const Piece*> pieces;
    float width = 0;
    float height = 0;
};

void TrimTrailingSpaces(Line& line) {
    while (!line.pieces.empty() && line.pieces.back()->kind == PieceKind::Space) {
        line.width -= line.pieces.back()->width;
        line.pieces.pop_back();
    }
}

void Append(Line& line, const Piece& piece) {
    line.pieces.push_back(&piece);
    line.width += piece.width;
}

// Puts the pieces on lines. With `wrap`, a word that would end past `width` starts a new
// line, unless it is the first thing on its line.
std::vector<Line> BreakLines(const std::vector<Piece>& pieces, float width, bool wrap) {
    std::vector<Line> lines(1);
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& piece = pieces[i];
        if (piece.kind == PieceKind::Newline) {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (piece.kind == PieceKind::Space) {
            // Spaces stay with the line before a break: a wrapped line drops them at its end.
            Append(lines.back(), piece);
            ++i;
            continue;
        }
        // A whole word: this piece and the pieces joined to it.
        std::size_t end = i + 1;
        float wordWidth = piece.width;
        while (end < pieces.size() && pieces[end].kind == PieceKind::Word && pieces[end].joined)
            wordWidth += pieces[end++].width;
        Line& line = lines.back();
        if (wrap && !line.pieces.empty() && line.width + wordWidth > width + 1e-3f) {
            TrimTrailingSpaces(line);
            lines.emplace_back();
        }
        for (; i < end; ++i)
            Append(lines.back(), pieces[i]);
    }
    return lines;
}

// Gives each line its height and counts into `layout` the lines that fit in `area` (all of
// them when they may overflow), with the size of their block.
void MeasureLines(std::vector<Line>& lines, Rect area, const TextLayoutSettings& settings,
                  const FontMetrics& metrics, float emptyLineSize, TextLayout& layout) {
    float blockHeight = 0;
    for (Line& line : lines) {
        float size = line.pieces.empty() ? emptyLineSize : 0;
        for (const Piece* piece : line.pieces)
            size = std::max(size, piece->style->fontSize);
        line.height = metrics.LineHeight(size) * settings.lineSpacing;
        if (settings.vertical == VerticalWrapMode::Truncate &&
            blockHeight + line.height > area.height + 1e-3f)
            break;
        blockHeight += line.height;
        ++layout.lineCount;
        layout.size.x = std::max(layout.size.x, line.width);
    }
    layout.size.y = blockHeight;
}

float AlignFraction(int column) {
    return column * 0.5f;
}

// Places the pieces of the lines counted in `layout` by the alignment, as runs: pieces of
// one style side by side on a line make one run.
void PlaceRuns(const std::vector<Line>& lines, Rect area, TextAnchor alignment, TextLayout& layout) {
    const int anchor = static_cast<int>(alignment);
    const float column = AlignFraction(anchor % 3);
    const float row = AlignFraction(anchor / 3);
    float top = area.y + area.height - (area.height - layout.size.y) * row;
    for (std::size_t l = 0; l < layout.lineCount; ++l) {
        const Line& line = lines[l];
        float x = area.x + (area.width - line.width) * column;
        for (const Piece* piece : line.pieces) {
            PlacedRun* last = layout.runs.empty() ? nullptr : &layout.runs.back();
            if (last && last->position.y == top && last->style == *piece->style) {
                last->text += piece->text;
                last->width += piece->width;
            } else {
                layout.runs.push_back({piece->text, *piece->style, {x, top}, piece->width, line.height});
            }
            x += piece->width;
        }
        top -= line.height;
    }
}

} // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, Rect area, const TextLayoutSettings& settings,
                      const FontMetrics& metrics, float emptyLineSize) {
    const std::vector<Piece> pieces = Split(runs, metrics);
    std::vector<Line> lines = BreakLines(pieces, area.width, settings.horizontal == HorizontalWrapMode::Wrap);
    TextLayout layout;
    MeasureLines(lines, area, settings, metrics, emptyLineSize, layout);
    PlaceRuns(lines, area, settings.alignment, layout);
    // Runs were measured piece by piece; measure each merged run whole, as the renderer will.
    for (PlacedRun& run : layout.runs)
        run.width = metrics.Width(run.text, run.style.fontSize, run.style.bold);
    return layout;
}

} // namespace Engine
