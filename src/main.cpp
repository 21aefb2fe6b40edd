#include <malloc.h>

#include <filesystem>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "dev/dump/CatalogDump.h"
#include "dev/stress/StressRun.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/tmx/TmxJson.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds never unload a shared library. The GL driver that SDL opens and closes holds
// its blocks through its own globals; once it is unmapped the leak check at exit no longer scans
// them and reports those blocks from a module it cannot name, so tests/lsan.supp could not match
// them. Defined in the executable, this takes the place of libc's for every library.
extern "C" int dlclose(void*) noexcept
{
    return 0;
}
#endif

int main(int argc, char** argv)
{
    if (const int probeExit = eng::answerRendererProbeIfAsked(); probeExit >= 0)
        return probeExit;
    // Pictures are decoded on worker threads and freed on the main one: with arenas of their own
    // the workers would keep the freed megabytes out of the main thread's reach. (The browser's
    // allocator has a single arena and no such option.)
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
    std::string error;
    const auto options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "totembound: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << commandLineHelp();
        return 0;
    }
    if (options->version) {
        std::cout << "totembound " << TB_VERSION << '\n';
        return 0;
    }
    if (!options->dumpTmx.empty())
        return eng::runDumpTmx(std::filesystem::absolute(options->dumpTmx).string());

    if (!prepareGameHost(*options, argv[0], error)) {
        std::cerr << "totembound: " << error << '\n';
        return 1;
    }
    if (!options->dumpCatalog.empty())
        return dumpCatalog(options->dumpCatalog, std::cout);
    if (options->headless && options->stressSeconds > 0)
        return runStressHeadless(*options);
    if (options->headless)
        return runHeadless(*options);
    return runWindowed(*options);
}
