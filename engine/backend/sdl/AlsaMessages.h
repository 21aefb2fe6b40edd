#pragma once

namespace eng {

/// Sends the ALSA library's own messages (printed to stderr by default, several lines for a
/// machine without a sound card) to the debug log instead, so a player without a sound device
/// sees only the audio engine's one warning and --verbose still shows the detail. Call before
/// SDL opens its audio.
void routeAlsaMessagesToLog();

} // namespace eng
