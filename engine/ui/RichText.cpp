/*
 * Scans the text once for '<' and turns recognised tags into style changes, passing the text
 * between them to RunBuilder. ParseTag decides whether a tag stands at a position and, for an
 * opening one, what style it leads to. ParseRichText keeps the style in force and a list of open
 * tags, and CopyPart puts back just the part a closing tag governs. Markup that is not consumed
 * stays in the pending stretch and so comes out as plain text.
 */
#include "engine/ui/RichText.h"

#include "engine/scene/HexColor.h"

#include <charconv>
#include <optional>

namespace Engine {

namespace {

enum class TagKind { Color, Size, Bold };

struct Tag {
    TagKind kind;
    bool closing;
    TextStyle applied; // for an opening tag: the style inside it
    // Counts from '<' through '>', which is how far the scan jumps once the tag is consumed.
    std::size_t length;
};

std::optional<float> ParseSize(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one positive number: "24" passes, while "24px", "0" and "-3" do not.
    // Writing the test as !(value > 0) turns away NaN too.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0))
        return std::nullopt;
    return value;
}

// The tag at the start of `text` (which begins with '<'), or nothing.
std::optional<Tag> ParseTag(std::string_view text, const TextStyle& current) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view body = text.substr(1, close - 1);
    const std::size_t length = close + 1;
    if (body == "/color")
        return Tag{TagKind::Color, true, current, length};
    if (body == "/size")
        return Tag{TagKind::Size, true, current, length};
    if (body == "/b")
        return Tag{TagKind::Bold, true, current, length};
    TextStyle applied = current;
    if (body == "b") {
        applied.bold = true;
        return Tag{TagKind::Bold, false, applied, length};
    }
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
        // At least one character must follow the '='. Both size=30 and size="30" yield 30.
        if (body.size() <= name.size() + 1 || body.substr(0, name.size()) != name || body[name.size()] != '=')
            return std::nullopt;
        std::string_view v = body.substr(name.size() + 1);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        return v;
    };
    if (auto colour = value("color")) {
        if (auto parsed = ParseHexColor(*colour)) {
            applied.color = *parsed;
            return Tag{TagKind::Color, false, applied, length};
        }
    } else if (auto size = value("size")) {
        if (auto parsed = ParseSize(*size)) {
            applied.fontSize = *parsed;
            return Tag{TagKind::Size, false, applied, length};
        }
    }
    return std::nullopt;
}

// Copies the part of a style that a tag of `kind` sets.
void CopyPart(TagKind kind, const TextStyle& from, TextStyle& to) {
    if (kind == TagKind::Color)
        to.color = from.color;
    else if (kind == TagKind::Size)
        to.fontSize = from.fontSize;
    else
        to.bold = from.bold;
}

// Drops empty stretches and joins neighbours of equal style, so callers may append freely, even
// around tags that change nothing.
class RunBuilder {
public:
    void Append(std::string_view text, const TextStyle& style) {
        if (text.empty())
            return;
        if (!m_Runs.empty() && m_Runs.back().style == style)
            m_Runs.back().text += text;
        else
            m_Runs.push_back({std::string(text), style});
    }
    // Moves the runs out, so this is the last call on a builder.
    std::vector<TextRun> Take() { return std::move(m_Runs); }

private:
    std::vector<TextRun> m_Runs;
};

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
    RunBuilder runs;
    if (!rich) {
        runs.Append(text, base);
        return runs.Take();
    }
    // The style in force, and for each open tag the style it replaced.
    struct Open {
        TagKind kind;
        TextStyle before;
    };
    std::vector<Open> open;
    TextStyle style = base;
    // The first character not yet handed to the builder; it moves only when a tag is consumed.
    std::size_t start = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        std::optional<Tag> tag = ParseTag(text.substr(at), style);
        bool consumed = false;
        if (tag && !tag->closing) {
            // Text before the tag must go out under the old style, before the style changes.
            runs.Append(text.substr(start, at - start), style);
            open.push_back({tag->kind, style});
            style = tag->applied;
            consumed = true;
        } else if (tag) {
            // Close the innermost open tag of this kind; what opened inside it stays open.
            for (std::size_t i = open.size(); i-- > 0;) {
                if (open[i].kind != tag->kind)
                    continue;
                runs.Append(text.substr(start, at - start), style);
                // Only this tag's part of the style goes back; tags opened inside keep theirs,
                // and will restore this tag's earlier value when they close.
                const TextStyle before = open[i].before;
                for (std::size_t j = i + 1; j < open.size(); ++j)
                    CopyPart(tag->kind, before, open[j].before);
                // In <size=30>a<b>b</size>c</b> with a base size of 24, c is still bold but back
                // at 24.
                CopyPart(tag->kind, before, style);
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                consumed = true;
                break;
            }
        }
        if (consumed) {
            at += tag->length;
            start = at;
        } else {
            // Moves on by one character, so a tag right behind a stray '<' is found: "<<b>" gives
            // a literal '<' and then bold.
            ++at;
        }
    }
    // The remaining text goes out in the style in force, so a tag left open applies to the end.
    runs.Append(text.substr(start), style);
    return runs.Take();
}

} // namespace Engine
