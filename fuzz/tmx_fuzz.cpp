// Feeds arbitrary bytes to the TMX loader. The input is split at the first two NUL bytes into a
// map, an external tileset (t.tsx) and a template (t.tx), so that mutations reach all three
// readers. Besides memory errors, it stops on a failed load that did not log exactly one line.
#include "engine/base/Log.h"
#include "engine/tmx/TmxLoader.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

const std::filesystem::path& workDirectory()
{
    static const std::filesystem::path directory = [] {
        auto path = std::filesystem::temp_directory_path() / ("tmx_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

void writeFile(const std::string& name, std::string_view content)
{
    std::ofstream(workDirectory() / name, std::ios::binary | std::ios::trunc)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string_view nextPart(std::string_view& input)
{
    const size_t end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return part;
}

int g_linesLogged = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sinkInstalled = [] {
        eng::Log::setSink([](eng::LogLevel, const std::string&) { ++g_linesLogged; });
        return true;
    }();
    (void)sinkInstalled;

    std::string_view input(reinterpret_cast<const char*>(data), size);
    writeFile("map.tmx", nextPart(input));
    writeFile("t.tsx", nextPart(input));
    writeFile("t.tx", input);

    g_linesLogged = 0;
    const bool loaded = eng::TmxLoader::load((workDirectory() / "map.tmx").string(), eng::TmxFileScope::Anywhere).has_value();
    if (!loaded && g_linesLogged != 1) {
        std::fprintf(stderr, "failed load logged %d lines\n", g_linesLogged);
        std::abort();
    }
    return 0;
}
