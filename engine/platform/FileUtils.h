#pragma once
#include <optional>
#include <string>

namespace eng {

/// Resolves asset paths ("Images/logo.png") against the asset root chosen at start-up.
namespace FileUtils {
/// The directory that relative asset paths are resolved against.
void setAssetRoot(const std::string& directory);
[[nodiscard]] const std::string& getAssetRoot();
/// Absolute paths are returned unchanged; relative ones are joined to the asset root.
[[nodiscard]] std::string fullPathFor(const std::string& path);
[[nodiscard]] bool isFileExist(const std::string& path);
/// The whole file, or nothing when it cannot be read (path resolved as by fullPathFor).
[[nodiscard]] std::optional<std::string> readFile(const std::string& path);
/// Directory part of a path ("a/b/c.tmx" -> "a/b/", "c.tmx" -> "").
[[nodiscard]] std::string directoryOf(const std::string& path);
} // namespace FileUtils

} // namespace eng
