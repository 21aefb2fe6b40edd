// assetgen: draws every image and synthesises every sound the game loads, and the desktop icons,
// into one assets folder.
//   assetgen OUTPUT_DIR
// The families are independent, so they are painted in parallel; each file's bytes depend only on
// its own drawing, never on the order of the work.
#include "AppIcon.h"
#include "AssetWriter.h"
#include "CharacterLook.h"
#include "ContactSheet.h"
#include "EffectSheets.h"
#include "ItemIcons.h"
#include "MusicBank.h"
#include "MusicScores.h"
#include "SkinSheets.h"
#include "SoundBank.h"
#include "TitleImages.h"
#include "UiImages.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    AssetWriter out(argv[1]);
    std::vector<std::function<void()>> tasks;
    // The themes take longest, so they start first.
    for (const Score& score : musicScores()) tasks.emplace_back([&out, &score] { writeMusic(out, score); });
    tasks.emplace_back([&] { writeContactSheet(out); });
    for (const CharacterLook& look : characterLooks()) tasks.emplace_back([&out, &look] { writeSkinSheets(out, look); });
    tasks.emplace_back([&] { writeEffectSheets(out); });
    tasks.emplace_back([&] { writeItemIcons(out); });
    tasks.emplace_back([&] { writeHudImages(out); });
    tasks.emplace_back([&] { writeMenuImages(out); });
    tasks.emplace_back([&] { writeTitleImages(out); });
    tasks.emplace_back([&] { writeSounds(out); });
    tasks.emplace_back([&] { writeAppIcons(out); });

    std::atomic<std::size_t> next = 0;
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i) {
        pool.emplace_back([&] {
            for (std::size_t t; (t = next++) < tasks.size();) tasks[t]();
        });
    }
    for (std::thread& t : pool) t.join();

    std::printf("assetgen: %d files written to %s\n", out.written(), argv[1]);
    if (out.failures() > 0) {
        std::fprintf(stderr, "assetgen: %d files could not be written\n", out.failures());
        return 1;
    }
    return 0;
}
