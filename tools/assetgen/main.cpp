// assetgen: draws every image and synthesises every sound the game loads, into one assets folder.
//   assetgen OUTPUT_DIR
#include "AssetWriter.h"
#include "ContactSheet.h"
#include "ItemIcons.h"
#include "SkinSheets.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    AssetWriter out(argv[1]);
    writeSkinSheets(out);
    writeItemIcons(out);
    writeContactSheet(out);
    std::printf("assetgen: %d files written to %s\n", out.written(), argv[1]);
    if (out.failures() > 0) {
        std::fprintf(stderr, "assetgen: %d files could not be written\n", out.failures());
        return 1;
    }
    return 0;
}
