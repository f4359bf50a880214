/*
 * Sorts one run's samples once, so that each percentile is a single lookup.
 */
#include "tools/loadtest/LatencyStats.h"

#include <algorithm>
#include <cmath>

namespace Tesselle::LoadTest {

LatencyStats::LatencyStats(std::vector<double> milliseconds) : m_Sorted(std::move(milliseconds)) {
    std::sort(m_Sorted.begin(), m_Sorted.end());
}

double LatencyStats::Percentile(double p) const {
    if (m_Sorted.empty()) {
        return 0;
    }
    // With 5 samples, p = 50 gives 2.5, rounded up to rank 3, index 2. The clamp lifts p = 0 from
    // rank 0 to the first sample.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(m_Sorted.size())));
    return m_Sorted[std::clamp<std::size_t>(rank, 1, m_Sorted.size()) - 1];
}

} // namespace Tesselle::LoadTest
