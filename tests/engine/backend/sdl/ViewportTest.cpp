#include "engine/backend/sdl/Viewport.h"

#include <gtest/gtest.h>

using eng::ScaleMode;
using eng::Vec2;
using eng::Viewport;

namespace {

struct FitCase {
    int outputWidth, outputHeight;
    ScaleMode mode;
    Viewport expected;
};

std::ostream& operator<<(std::ostream& os, const FitCase& c)
{
    return os << c.outputWidth << "x" << c.outputHeight << " mode " << int(c.mode);
}

class ComputeViewportTest : public testing::TestWithParam<FitCase> {};

TEST_P(ComputeViewportTest, FitsTheDesignArea)
{
    const FitCase& c = GetParam();
    const Viewport v = eng::computeViewport(c.outputWidth, c.outputHeight, 640.f, 360.f, c.mode);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
    EXPECT_FLOAT_EQ(v.scaleX, c.expected.scaleX);
    EXPECT_FLOAT_EQ(v.scaleY, c.expected.scaleY);
}

INSTANTIATE_TEST_SUITE_P(
    TwoWindowsThreeModes, ComputeViewportTest,
    testing::Values(
        // 1920 x 1080 is exactly three times the design area: every mode fills it.
        FitCase{1920, 1080, ScaleMode::Exact, {0, 0, 1920, 1080, 3.f, 3.f, 640.f, 360.f}},
        FitCase{1920, 1080, ScaleMode::Integer, {0, 0, 1920, 1080, 3.f, 3.f, 640.f, 360.f}},
        FitCase{1920, 1080, ScaleMode::Letterbox, {0, 0, 1920, 1080, 3.f, 3.f, 640.f, 360.f}},
        // 1000 x 700 is taller than 16:9: exact stretches, the others leave bars.
        FitCase{1000, 700, ScaleMode::Exact, {0, 0, 1000, 700, 1000.f / 640.f, 700.f / 360.f, 640.f, 360.f}},
        FitCase{1000, 700, ScaleMode::Integer, {180, 170, 640, 360, 1.f, 1.f, 640.f, 360.f}},
        FitCase{1000, 700, ScaleMode::Letterbox, {0, 68, 1000, 563, 1000.f / 640.f, 1000.f / 640.f, 640.f, 360.f}},
        // A window smaller than the design area still shows all of it in integer mode.
        FitCase{320, 200, ScaleMode::Integer, {0, 10, 320, 180, 0.5f, 0.5f, 640.f, 360.f}}));

// Common desktop shapes: 16:10, 4:3, a 16:9 that is no whole multiple, an ultra-wide, and a
// high-density window whose output is twice its size.
INSTANTIATE_TEST_SUITE_P(
    DesktopWindows, ComputeViewportTest,
    testing::Values(
        FitCase{1280, 800, ScaleMode::Exact, {0, 0, 1280, 800, 2.f, 800.f / 360.f, 640.f, 360.f}},
        FitCase{1280, 800, ScaleMode::Integer, {0, 40, 1280, 720, 2.f, 2.f, 640.f, 360.f}},
        FitCase{1280, 800, ScaleMode::Letterbox, {0, 40, 1280, 720, 2.f, 2.f, 640.f, 360.f}},
        FitCase{800, 600, ScaleMode::Exact, {0, 0, 800, 600, 1.25f, 600.f / 360.f, 640.f, 360.f}},
        FitCase{800, 600, ScaleMode::Integer, {80, 120, 640, 360, 1.f, 1.f, 640.f, 360.f}},
        FitCase{800, 600, ScaleMode::Letterbox, {0, 75, 800, 450, 1.25f, 1.25f, 640.f, 360.f}},
        FitCase{1366, 768, ScaleMode::Integer, {43, 24, 1280, 720, 2.f, 2.f, 640.f, 360.f}},
        // 1366 x 768 is a hair wider than 16:9: the height decides and one column stays black.
        FitCase{1366, 768, ScaleMode::Letterbox, {0, 0, 1365, 768, 768.f / 360.f, 768.f / 360.f, 640.f, 360.f}},
        FitCase{2560, 1080, ScaleMode::Integer, {320, 0, 1920, 1080, 3.f, 3.f, 640.f, 360.f}},
        FitCase{2560, 1080, ScaleMode::Letterbox, {320, 0, 1920, 1080, 3.f, 3.f, 640.f, 360.f}},
        FitCase{2560, 1600, ScaleMode::Integer, {0, 80, 2560, 1440, 4.f, 4.f, 640.f, 360.f}},
        FitCase{2560, 1600, ScaleMode::Letterbox, {0, 80, 2560, 1440, 4.f, 4.f, 640.f, 360.f}}));

TEST(ComputeViewport, EmptyOutputGivesAnEmptyViewport)
{
    EXPECT_TRUE(eng::computeViewport(0, 720, 640.f, 360.f, ScaleMode::Exact).isEmpty());
    EXPECT_TRUE(eng::computeViewport(1280, -1, 640.f, 360.f, ScaleMode::Letterbox).isEmpty());
    EXPECT_EQ(eng::windowToDesign(Vec2(10.f, 10.f), Viewport{}), Vec2());
}

TEST(ParseScaleMode, KnowsTheThreeNames)
{
    EXPECT_EQ(eng::parseScaleMode("exact"), ScaleMode::Exact);
    EXPECT_EQ(eng::parseScaleMode("integer"), ScaleMode::Integer);
    EXPECT_EQ(eng::parseScaleMode("letterbox"), ScaleMode::Letterbox);
    EXPECT_FALSE(eng::parseScaleMode("stretch").has_value());
}

struct MappingCase {
    int outputWidth, outputHeight;
    ScaleMode mode;
    Vec2 window;
    Vec2 design;
};

std::ostream& operator<<(std::ostream& os, const MappingCase& c)
{
    return os << c.outputWidth << "x" << c.outputHeight << " mode " << int(c.mode) << " at " << c.window;
}

class WindowToDesignTest : public testing::TestWithParam<MappingCase> {};

TEST_P(WindowToDesignTest, UndoesTheFitAndFlipsY)
{
    const MappingCase& c = GetParam();
    const Viewport v = eng::computeViewport(c.outputWidth, c.outputHeight, 640.f, 360.f, c.mode);
    const Vec2 design = eng::windowToDesign(c.window, v);
    EXPECT_NEAR(design.x, c.design.x, 0.01f);
    EXPECT_NEAR(design.y, c.design.y, 0.01f);
    // And back again, so drawing and touching agree on where a point is.
    const Vec2 back = v.designToOutput(design);
    EXPECT_NEAR(back.x, c.window.x, 0.01f);
    EXPECT_NEAR(back.y, c.window.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    TwoWindowsThreeModes, WindowToDesignTest,
    testing::Values(
        MappingCase{1280, 720, ScaleMode::Exact, {0.f, 0.f}, {0.f, 360.f}},
        MappingCase{1280, 720, ScaleMode::Exact, {1280.f, 720.f}, {640.f, 0.f}},
        MappingCase{1280, 720, ScaleMode::Integer, {200.f, 620.f}, {100.f, 50.f}},
        MappingCase{1280, 720, ScaleMode::Letterbox, {640.f, 360.f}, {320.f, 180.f}},
        // Stretched unevenly: x by 1.5625, y by 1.9444.
        MappingCase{1000, 700, ScaleMode::Exact, {500.f, 0.f}, {320.f, 360.f}},
        MappingCase{1000, 700, ScaleMode::Exact, {156.25f, 700.f}, {100.f, 0.f}},
        // Integer: 640 x 360 centred at (180, 170).
        MappingCase{1000, 700, ScaleMode::Integer, {180.f, 530.f}, {0.f, 0.f}},
        MappingCase{1000, 700, ScaleMode::Integer, {820.f, 170.f}, {640.f, 360.f}},
        // Letterbox: bars of 68 above and below; a point in the top bar lands above the area.
        MappingCase{1000, 700, ScaleMode::Letterbox, {0.f, 630.5f}, {0.f, 0.f}},
        MappingCase{1000, 700, ScaleMode::Letterbox, {500.f, 10.f}, {320.f, 397.12f}}));

} // namespace
