#include "dev/bots/BotFactory.h"

#include <ctime>

#include "dev/bots/PlaythroughBot.h"
#include "dev/bots/RestlessBot.h"

namespace {

/// A playthrough without --seconds stops after this much game time if the last totem has not come.
constexpr double PLAYTHROUGH_DEFAULT_SECONDS = 48 * 60 * 60;

} // namespace

std::unique_ptr<BotPlayer> makeBot(const CommandLineOptions& options)
{
    if (options.botMode == "playthrough")
        return std::make_unique<PlaythroughBot>(options.seconds > 0 ? options.seconds
                                                                    : PLAYTHROUGH_DEFAULT_SECONDS);
    // Without --seed the bot rolls differently each run; its summary names the seed to replay.
    const auto seed = static_cast<uint64_t>(options.seed ? *options.seed : long(std::time(nullptr)));
    return std::make_unique<RestlessBot>(seed, options.dev);
}
