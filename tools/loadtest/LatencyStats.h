#pragma once

#include <chrono>
#include <vector>

namespace Tesselle::LoadTest {

// Latencies of one run, summarised.
class LatencyStats {
public:
    explicit LatencyStats(std::vector<double> milliseconds);
    // The p-th percentile (0..100), nearest rank.
    double Percentile(double p) const;
    std::size_t Count() const { return m_Sorted.size(); }

private:
    std::vector<double> m_Sorted;
};

} // namespace Tesselle::LoadTest
