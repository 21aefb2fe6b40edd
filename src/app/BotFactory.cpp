#include "app/BotFactory.h"

std::unique_ptr<BotPlayer> makeBot(const CommandLineOptions& options, std::string& error)
{
    error = (options.botMode.empty() ? std::string("--bot") : "--bot " + options.botMode) + " is not built yet";
    return nullptr;
}
