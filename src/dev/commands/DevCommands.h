#pragma once
#include <string>
#include <vector>

class HelloWorld;

/// Whether `name` is a developer command.
[[nodiscard]] bool isDevCommand(const std::string& name);

/// Checks a developer command's words (name first) against its usage and the ranges of its
/// numbers, so a script is refused before it runs. Returns "" when the command can run, else
/// the reason, which names the command.
[[nodiscard]] std::string checkDevCommand(const std::vector<std::string>& words);

/// Carries out one developer command of a script (`--dev`) on the running game. Returns "" on
/// success, else why it was refused (the game is left as it was).
[[nodiscard]] std::string runDevCommand(HelloWorld* game, const std::vector<std::string>& words);

/// "teleport, face, …": every developer command, for messages.
[[nodiscard]] std::string listWorkingDevCommands();
