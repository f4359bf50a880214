/*
 * Draws the colours of a new board from configured limits and maps colour names to sprites. Counts
 * are drawn first and redrawn until uneven enough, then spent one by one from a shrinking pool of
 * names. A colour's position in ImageNames is the shared key to its limits, sprite and burst
 * colour, so these lists must keep the same order.
 */
#include "game/board/CleanBlockConfig.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace Tesselle::UI::Game {

int CleanBlockConfig::IndexOf(std::string_view name) const {
    const auto found = std::find(ImageNames.begin(), ImageNames.end(), name);
    return found == ImageNames.end() ? -1 : static_cast<int>(found - ImageNames.begin());
}

std::shared_ptr<const Engine::Sprite> CleanBlockConfig::GetSprite(std::string_view name) const {
    const int index = IndexOf(name);
    // Colour 0 uses sprite 5, so 5 colours need 10 entries; a shorter list gives null for the
    // colours past its end.
    if (index < 0 || static_cast<std::size_t>(index) + 5 >= BlockImages.size())
        return nullptr;
    return BlockImages[static_cast<std::size_t>(index) + 5];
}

int CleanBlockConfig::Spread(const std::vector<int>& counts) {
    int spread = 0;
    for (int count : counts)
        spread += (count - 20) * (count - 20);
    return spread;
}

std::vector<int> CleanBlockConfig::MakeLimitCountList(RandomSource& random) const {
    if (ImageNames.empty())
        throw std::invalid_argument("the board configuration has no colours");
    for (int attempt = 0; attempt < MaxCountDraws; ++attempt) {
        std::vector<int> counts;
        counts.reserve(ImageNames.size());
        int total = 0;
        for (std::size_t k = 0; k < ImageNames.size(); ++k) {
            const int min = LimitCountMinList.at(k);
            const int max = LimitCountMaxList.at(k);
            // This colour takes no draw: with TotalCount 100 and 75 given out so far, it gets 25.
            // Its share is not added to `total`, so it must come last.
            if (min == -1 || max == -1) {
                counts.push_back(TotalCount - total);
                continue;
            }
            const int count = random.Range(min, max);
            total += count;
            counts.push_back(count);
        }
        // Counts of 30, 10, 20, 20, 20 spread 200 and are redrawn; 32, 8, 20, 20, 20 spread 288
        // and pass.
        if (Spread(counts) >= MinSpread)
            return counts;
    }
    throw std::runtime_error("the board colour limits never reach a spread of " + std::to_string(MinSpread));
}

std::vector<std::string> CleanBlockConfig::MakeItems(int columnCount, int rowCount,
                                                     RandomSource& random) const {
    const std::vector<int> counts = MakeLimitCountList(random);
    std::vector<std::string> pool = ImageNames;
    std::unordered_map<std::string, int> remaining;
    for (std::size_t k = 0; k < ImageNames.size(); ++k)
        remaining[ImageNames[k]] = counts[k];

    std::vector<std::string> names;
    // A negative product would turn into a huge size_t.
    names.reserve(static_cast<std::size_t>(std::max(columnCount * rowCount, 0)));
    for (int pass = 0; pass < columnCount; ++pass) {
        for (int draw = 0; draw < rowCount; ++draw) {
            if (pool.empty()) {
                // Counts that add up to fewer than the cells run the pool dry before the board
                // is full: the cells left take colours drawn evenly from all of them, so such a
                // configuration still gives a whole board.
                names.push_back(ImageNames[random.Range(0, static_cast<int>(ImageNames.size()))]);
                continue;
            }
            // The range's end is exclusive, so taking one off hides the pool's last name. With 10
            // columns and 5 colours left, passes 0 to 4 draw from positions 0 to 3. Erasing keeps
            // the order, so the last colour stays last as others run out.
            const int choices = static_cast<int>(pool.size()) - (pass < columnCount / 2 ? 1 : 0);
            const auto chosen = pool.begin() + random.Range(0, choices);
            names.push_back(*chosen);
            if (--remaining[*chosen] <= 0)
                pool.erase(chosen);
        }
    }
    return names;
}

void CleanBlockConfig::DeclareFields(Engine::FieldList<CleanBlockConfig>& fields) {
    fields.Add("ImageNames", &CleanBlockConfig::ImageNames);
    fields.Add("BlockImages", &CleanBlockConfig::BlockImages);
    fields.Add("TotalCount", &CleanBlockConfig::TotalCount);
    fields.Add("LimitCountMinList", &CleanBlockConfig::LimitCountMinList);
    fields.Add("LimitCountMaxList", &CleanBlockConfig::LimitCountMaxList);
    fields.Add("ParticalColorList", &CleanBlockConfig::ParticalColorList);
}

} // namespace Tesselle::UI::Game
