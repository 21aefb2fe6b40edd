#pragma once

#include "Canvas.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// Writes generated files under the assets root and counts the ones that failed; safe to share
/// between threads that write different files.
class AssetWriter {
public:
    explicit AssetWriter(std::filesystem::path root) : root_(std::move(root)) {}

    /// Saves a canvas as the PNG at `relativePath` (e.g. "Images/logo.png").
    void png(const art::Canvas& canvas, const std::string& relativePath);
    /// Saves raw bytes at `relativePath`.
    void bytes(const std::vector<std::uint8_t>& data, const std::string& relativePath);
    /// Reports a file that could not be made, and counts it as failed.
    void fail(const std::string& why);

    [[nodiscard]] int written() const { return written_; }
    [[nodiscard]] int failures() const { return failures_; }

private:
    std::filesystem::path root_;
    std::atomic<int> written_ = 0;
    std::atomic<int> failures_ = 0;
};
