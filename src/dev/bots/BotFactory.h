#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "dev/bots/BotPlayer.h"

/// The bot --bot asks for: the restless player without a mode, the playthrough with
/// "playthrough". Null, with `error` saying why, when it cannot be made.
std::unique_ptr<BotPlayer> makeBot(const CommandLineOptions& options, std::string& error);
