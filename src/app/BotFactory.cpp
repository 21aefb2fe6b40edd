#include "app/BotFactory.h"

#include <ctime>

#include "app/RestlessBot.h"

std::unique_ptr<BotPlayer> makeBot(const CommandLineOptions& options, std::string& error)
{
    if (options.botMode.empty()) {
        // Without --seed the bot rolls differently each run; its summary names the seed to replay.
        const auto seed = static_cast<uint64_t>(options.seed ? *options.seed : long(std::time(nullptr)));
        return std::make_unique<RestlessBot>(seed, options.dev);
    }
    error = "--bot " + options.botMode + " is not built yet";
    return nullptr;
}
