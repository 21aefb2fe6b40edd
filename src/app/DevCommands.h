#pragma once
#include <string>
#include <vector>

class HelloWorld;

/// Carries out one developer command of a script (`--dev`) on the running game. The words have
/// been checked for shape when the script was read. Returns "" on success, else the reason
/// ("not yet" for commands whose part of the game does not exist yet).
[[nodiscard]] std::string runDevCommand(HelloWorld* game, const std::vector<std::string>& words);
