/*
 * Runs a table of OpenGL renderer strings through the check that tells software rasterizers from
 * GPUs.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoice, OnlySoftwareOpenGlImplementationsAreTakenForSoftware)
{
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"SWR (LLVM 12.0.0, 256 bits)", true},
        // A GPU driver built with LLVM is still a GPU.
        {"AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3070/PCIe/SSE2", false},
        {"", false},
    };
    // A mismatch does not end the loop, so one run shows each wrong row, and the streamed string
    // tells which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(eng::isSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
}

} // namespace
