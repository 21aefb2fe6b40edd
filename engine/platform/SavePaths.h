#pragma once
#include <string>

namespace eng {

/// Where the game keeps its saves and settings.
namespace SavePaths {
/// $XDG_DATA_HOME/totembound when XDG_DATA_HOME is an absolute path, else
/// $HOME/.local/share/totembound (the home from the user database when HOME is unset).
/// Created with mode 0700, missing parents too. "" and an error log line when there is no
/// home or the directory cannot be made (the caller then keeps saves in memory).
[[nodiscard]] std::string defaultDataDirectory();
/// `chosen` (the --data-dir option) when not empty, else the default; created like the default.
[[nodiscard]] std::string dataDirectory(const std::string& chosen);
/// $XDG_STATE_HOME/totembound (default $HOME/.local/state/totembound), for logs; made like the
/// data directory, "" and a log line when that fails.
[[nodiscard]] std::string stateDirectory();
/// $XDG_CONFIG_HOME/totembound/keys.conf (default $HOME/.config/totembound/keys.conf), the
/// desktop key bindings; nothing is created. "" and a log line when there is no home.
[[nodiscard]] std::string keyBindingsFile();
/// The store file inside a data directory.
[[nodiscard]] std::string storeFile(const std::string& dataDirectory);
} // namespace SavePaths

} // namespace eng
