#pragma once
#include <string>

class HelloWorld;

/// The running game as one JSON object (keys in a fixed order, numbers as numbers, enumerations
/// as their integer values, positions in world pixels): what tests and replays compare.
/// Parts of the game that do not exist yet appear with their empty values.
[[nodiscard]] std::string dumpGameState(HelloWorld& game);

/// Writes the dump to `path`; false (logged) when the file cannot be written.
[[nodiscard]] bool writeGameState(HelloWorld& game, const std::string& path);
