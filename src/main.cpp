#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/StressRun.h"
#include "catalogs/CatalogDump.h"
#include "engine/tmx/TmxJson.h"

int main(int argc, char** argv)
{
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
