#pragma once
#include <cstddef>
#include <string>
#include <vector>

/// Durations of one kind of work, one per frame, and their median, 99th percentile and maximum.
class StressStatistics {
public:
    void add(double microseconds) { m_samples.push_back(microseconds); }
    [[nodiscard]] size_t getCount() const { return m_samples.size(); }
    [[nodiscard]] double getSample(size_t index) const { return m_samples[index]; }
    [[nodiscard]] double getTotal() const;
    /// The value at fraction `q` (0 … 1) of the sorted samples, nearest rank; 0 when empty.
    [[nodiscard]] double getQuantile(double q) const;
    [[nodiscard]] double getMedian() const { return getQuantile(0.5); }
    [[nodiscard]] double getP99() const { return getQuantile(0.99); }
    [[nodiscard]] double getMax() const { return getQuantile(1.0); }
    /// The indices of the `count` largest samples, largest first.
    [[nodiscard]] std::vector<size_t> getSlowest(size_t count) const;
    /// "name: median M µs, p99 P µs, max X µs (N frames)".
    [[nodiscard]] std::string describe(const std::string& name) const;

private:
    std::vector<double> m_samples;
};
