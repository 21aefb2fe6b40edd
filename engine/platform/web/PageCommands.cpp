#include "engine/platform/web/PageCommands.h"

#include <emscripten.h>

#include <utility>

namespace {

eng::PageCommands::Handler& installedHandler()
{
    static eng::PageCommands::Handler handler;
    return handler;
}

} // namespace

/// Called from the page between frames; the answer stays valid until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tb_page_command(const char* line)
{
    static std::string answer;
    const eng::PageCommands::Handler& handler = installedHandler();
    answer = handler ? handler(line) : "page commands need a developer run (--dev)";
    return answer.c_str();
}

namespace eng::PageCommands {

void setHandler(Handler handler) { installedHandler() = std::move(handler); }

} // namespace eng::PageCommands
