#pragma once
#include <functional>
#include <string>

/// Text commands the page's scripts send the running game (Module.tbCommand in web/pre.js), so a
/// browser test can read and steer the same game a player sees. Only a developer run (--dev)
/// installs a handler; a player's page answers every command with a refusal.
namespace eng::PageCommands {

/// Answers one command line: "" when it was carried out, else why not.
using Handler = std::function<std::string(const std::string& line)>;

void setHandler(Handler handler);

} // namespace eng::PageCommands
