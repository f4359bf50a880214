/*
 * Compares ApplyEase with a table of expected values for five eases at the start, the middle and
 * the end, and for two of them at progress outside the unit range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(EaseTest, KnownPointsOfEachEase) {
    struct Row {
        Ease ease;
        double t;
        double expected;
    };
    // At t = 0.5 the Out rows are 1 - 0.5^n, giving 0.75, 0.875 and 0.9375 for n = 2, 3 and 4,
    // while InCubic is 0.5^3 = 0.125.
    const Row rows[] = {
        {Ease::Linear, 0, 0},
        {Ease::Linear, 0.5, 0.5},
        {Ease::Linear, 1, 1},
        {Ease::OutQuad, 0, 0},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::OutQuad, 1, 1},
        {Ease::OutCubic, 0, 0},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::OutCubic, 1, 1},
        {Ease::OutQuart, 0, 0},
        {Ease::OutQuart, 0.5, 0.9375},
        {Ease::OutQuart, 1, 1},
        {Ease::InCubic, 0, 0},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::InCubic, 1, 1},
        // Outside [0, 1] the progress is clamped, so a late step never overshoots.
        {Ease::OutQuart, -0.5, 0},
        {Ease::InCubic, 1.5, 1},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(ApplyEase(row.ease, row.t), row.expected)
            << "ease " << static_cast<int>(row.ease) << " at t = " << row.t;
}

} // namespace
} // namespace Engine
