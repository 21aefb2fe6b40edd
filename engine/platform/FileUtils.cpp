#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng::FileUtils {
namespace {
std::string g_assetRoot;
}

void setAssetRoot(const std::string& directory)
{
    g_assetRoot = directory;
    if (!g_assetRoot.empty() && g_assetRoot.back() != '/')
        g_assetRoot += '/';
}

const std::string& getAssetRoot() { return g_assetRoot; }

std::string fullPathFor(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    return g_assetRoot + path;
}

bool isFileExist(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(fullPathFor(path), ec);
}

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(fullPathFor(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return content.str();
}

std::string directoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace eng::FileUtils
