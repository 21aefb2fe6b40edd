/*
 * Samples stay in the order they were added, so an index is also a frame number. Queries therefore
 * reorder a copy or a list of indices, at a cost on each call.
 */
#include "dev/stress/StressStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

double StressStatistics::getTotal() const { return std::accumulate(m_samples.begin(), m_samples.end(), 0.0); }

double StressStatistics::getQuantile(double q) const
{
    if (m_samples.empty())
        return 0.0;
    std::vector<double> sorted = m_samples;
    // Of 200 samples, q = 0.99 gives rank 198, index 197. Rank 0, from q = 0, is raised to 1 so
    // the subtraction cannot wrap.
    const auto rank = size_t(std::ceil(std::clamp(q, 0.0, 1.0) * double(sorted.size())));
    const size_t index = std::max<size_t>(rank, 1) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + long(index), sorted.end());
    return sorted[index];
}

std::vector<size_t> StressStatistics::getSlowest(size_t count) const
{
    std::vector<size_t> order(m_samples.size());
    std::iota(order.begin(), order.end(), size_t(0));
    count = std::min(count, order.size());
    // Only the first `count` places are sorted; equal samples come in no particular order.
    std::partial_sort(order.begin(), order.begin() + long(count), order.end(),
                      [this](size_t a, size_t b) { return m_samples[a] > m_samples[b]; });
    order.resize(count);
    return order;
}

std::string StressStatistics::describe(const std::string& name) const
{
    char text[160];
    std::snprintf(text, sizeof text, "%s: median %.1f µs, p99 %.1f µs, max %.1f µs (%zu frames)", name.c_str(),
                  getMedian(), getP99(), getMax(), getCount());
    return text;
}
