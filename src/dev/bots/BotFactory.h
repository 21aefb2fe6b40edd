#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "dev/bots/BotPlayer.h"

/// The bot --bot asks for: the restless player without a mode, the playthrough with
/// "playthrough" (the only mode the command line takes).
std::unique_ptr<BotPlayer> makeBot(const CommandLineOptions& options);
