#pragma once
#include <string>

#include "app/CommandLine.h"

/// Wires the game to the platform: the asset root, the save store, the language, the host
/// bridge's entry points and advertising calls. Returns false with `error` set when the run
/// cannot start.
bool prepareGameHost(const CommandLineOptions& options, const std::string& executablePath, std::string& error);

/// Runs the game without a window until it ends or `seconds` of game time have passed
/// (1/60 s per frame). Returns the process exit code.
int runHeadless(const CommandLineOptions& options);

/// Runs the game in a desktop window until the player quits. Returns the process exit code.
int runWindowed(const CommandLineOptions& options);

/// Flushes the save store; false (logged) when the commit failed.
bool flushSaveStore();
