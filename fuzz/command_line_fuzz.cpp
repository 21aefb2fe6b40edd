// Feeds arbitrary argument lists (split at NUL bytes) to the command-line reader. Whatever it
// accepts lies within the ranges the game needs; what it refuses it names in a bounded message.
#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "dev/script/InputScript.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Both bounds are inclusive; NaN and the infinities are refused.
bool isSeconds(double seconds, double minimum)
{
    return std::isfinite(seconds) && seconds >= minimum && seconds <= MAX_SCRIPT_SECONDS;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // "a", NUL, NUL, "b" gives three arguments, the middle one empty. A final NUL adds none,
    // because the rest is then empty and the loop ends; without any NUL, the whole input is one
    // argument.
    while (!input.empty()) {
        const size_t end = input.find('\0');
        args.emplace_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    std::string error;
    const auto options = parseCommandLine(args, error);
    if (!options) {
        // A refusal is a normal outcome for arbitrary input; only one without a message, or with
        // an overlong one, fails. The report quotes just its first 200 bytes.
        fuzzCheck(!error.empty(), "a refusal without a reason");
        fuzzCheck(error.size() <= MAX_FUZZ_MESSAGE_BYTES,
                  "a refusal of " + std::to_string(error.size()) + " bytes: " + error.substr(0, 200));
        return 0;
    }
    fuzzCheck(options->scale == 0 || (options->scale >= 1 && options->scale <= 16), "scale out of range");
    fuzzCheck(options->scaleMode == "exact" || options->scaleMode == "integer" || options->scaleMode == "letterbox",
              "unknown scale mode");
    fuzzCheck(options->language.empty() || options->language == "en" || options->language == "ko", "unknown language");
    fuzzCheck(!options->seed || (*options->seed >= 0 && *options->seed <= long(UINT32_MAX)), "seed out of range");
    fuzzCheck(isSeconds(options->screenshotAt, 0.0), "--at out of range");
    // Exactly 0 is accepted apart from the range: 0.01 fails, being below 1/60 (about 0.0167),
    // while 0 passes.
    fuzzCheck(options->seconds == 0.0 || isSeconds(options->seconds, 1.0 / 60.0), "--seconds out of range");
    fuzzCheck(options->stressSeconds == 0.0 || isSeconds(options->stressSeconds, 1.0 / 60.0), "--stress out of range");
    // Either option may be accepted alone; only the pair has to be refused.
    fuzzCheck(!(options->headless && !options->recordFile.empty()), "--record accepted with --headless");
    return 0;
}
