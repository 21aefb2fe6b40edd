/*
 * Copies the saves folder to the browser's storage without blocking the game, parking the caller's
 * callback in one static slot until the page's script reports back through tb_saves_copied.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/base/Log.h"

namespace {

// The page (web/pre.js) mounts the folder and says whether the browser kept it.
EM_JS(int, tb_saves_mounted, (), { return Module.tbSavesFolder ? 1 : 0; });

EM_JS(void, tb_copy_saves, (), {
    FS.syncfs(
        false, function(error) {
            if (error)
                console.warn("saves: copy to the browser's storage failed:", error);
            _tb_saves_copied(error ? 0 : 1);
        });
});

eng::CopiedKeyValueStore::CopyFinished& pendingCopy()
{
    static eng::CopiedKeyValueStore::CopyFinished finished;
    return finished;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tb_saves_copied(int copied)
{
    // Empties the slot before the call, so a callback that starts another copy does not lose its
    // own callback.
    if (auto finished = std::exchange(pendingCopy(), {}))
        finished(copied != 0);
}

namespace eng::BrowserStorage {

std::string savedDirectory()
{
    return tb_saves_mounted() ? "/saves" : "";
}

void copyToStorage(CopiedKeyValueStore::CopyFinished finished)
{
    pendingCopy() = std::move(finished);
    tb_copy_saves();
}

} // namespace eng::BrowserStorage
