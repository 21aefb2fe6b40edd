#include "app/BotFactory.h"

#include "app/PlaythroughBot.h"

namespace {

/// A playthrough without --seconds stops after this much game time if act 2 has not come.
constexpr double PLAYTHROUGH_DEFAULT_SECONDS = 10 * 60 * 60;

} // namespace

std::unique_ptr<BotPlayer> makeBot(const CommandLineOptions& options, std::string& error)
{
    if (options.botMode == "playthrough")
        return std::make_unique<PlaythroughBot>(options.seconds > 0 ? options.seconds : PLAYTHROUGH_DEFAULT_SECONDS);
    error = (options.botMode.empty() ? std::string("--bot") : "--bot " + options.botMode) + " is not built yet";
    return nullptr;
}
