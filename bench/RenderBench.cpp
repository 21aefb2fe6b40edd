// Drawing with SDL's software renderer at 640 x 360. The real game's frame (the running scene,
// real art, real units) with no monster and with eighty; the picture of one map chunk built from
// its tiles; the frames around walking across chunk edges and changing world; and a made-up
// frame of the renderer's primitives (turned and faded effects the idle game never shows).
// Frame times are reported as p50/p99/max; nothing here fails a build or a test run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "BenchGame.h"
#include "dev/commands/DevCommands.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture2D.h"
#include "engine/tmx/TmxMapNode.h"
#include "units/UnitSprite.h"
#include "world/CTmxManager.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void reportFrameTimes(benchmark::State& state, std::vector<double>& milliseconds)
{
    if (milliseconds.empty())
        return;
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto percentile = [&](double p) {
        return milliseconds[std::min(milliseconds.size() - 1, size_t(p * double(milliseconds.size())))];
    };
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = milliseconds.back();
}

/// The running game drawn into an off-screen software target; the Director itself draws nothing,
/// so a benchmark can time the drawing apart from the frame step.
struct RealGame {
    AppDelegate application;
    HelloWorld* game = nullptr;
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(640, 360);

    RealGame() { game = startGame(application); }
    ~RealGame() { Director::reset(); }

    void drawFrame()
    {
        SdlRenderer& renderer = target->getRenderer();
        renderer.beginFrame();
        Director::getInstance()->getRunningScene()->visit(renderer, AffineTransform::identity(), 255);
        renderer.endFrame();
    }

    /// `count` wild monsters of the first two kinds in a block around the hero, holding.
    void spawnAroundHero(int count)
    {
        const Vec2 hero = game->getUserUnit()->getPosition();
        for (int i = 0; i < count; ++i) {
            const float x = hero.x - 260.f + float(i % 10) * 52.f;
            const float y = hero.y - 150.f + float(i / 10) * 40.f;
            if (!runDevCommand(game, {"spawn", std::to_string(i % 2), std::to_string(x), std::to_string(y)}).empty())
                return;
        }
    }

    /// Whether the game started; when not, the benchmark is skipped.
    [[nodiscard]] bool startedFor(benchmark::State& state) const
    {
        if (!game || !target)
            state.SkipWithError("the game did not start");
        return game && target;
    }

    /// Hands drawing to the Director, for whole-frame cases, and returns it.
    Director& drawnByDirector()
    {
        Director& director = *Director::getInstance();
        director.setRenderer(&target->getRenderer());
        return director;
    }

    /// Steps one whole frame, adding its time to `milliseconds`.
    static void timeStep(Director& director, std::vector<double>& milliseconds)
    {
        const auto begin = Clock::now();
        director.step();
        milliseconds.push_back(millisecondsSince(begin));
    }
};

/// The real frame: the Prairie with the HUD and `monsters` goblins and archers standing around the
/// hero. Only the drawing is timed; the frame step runs between draws without a renderer.
void RealFrameSoftware640x360(benchmark::State& state)
{
    RealGame real;
    if (!real.startedFor(state))
        return;
    real.spawnAroundHero(int(state.range(0)));
    for (int frame = 0; frame < 60; ++frame)
        Director::getInstance()->step();
    real.drawFrame(); // composes the chunks and uploads every texture once
    std::vector<double> milliseconds;
    for (auto _ : state) {
        Director::getInstance()->step();
        const auto start = Clock::now();
        real.drawFrame();
        const double elapsed = millisecondsSince(start);
        milliseconds.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    state.counters["units"] = double(real.game->getAutoRemovableUnits().size());
    reportFrameTimes(state, milliseconds);
}
BENCHMARK(RealFrameSoftware640x360)
    ->ArgName("monsters")
    ->Arg(0)
    ->Arg(80)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

/// One chunk of the Prairie made ready to draw: its layers composed into one picture and that
/// picture uploaded to the renderer. Loading the file is not timed.
void ChunkPictureBuilt(benchmark::State& state)
{
    FileUtils::setAssetRoot(TB_TEST_ASSETS);
    CTmxManager::initWorldData();
    auto target = OffscreenTarget::create(640, 360);
    const TWorldData* world = CTmxManager::getWorldData(WorldPrairie);
    if (!target || !world) {
        state.SkipWithError("no software renderer or no world table");
        return;
    }
    const std::string file = CTmxManager::makeTmxFileName(world->tmxName, Vec2(1, 0));
    std::vector<double> milliseconds;
    double composing = 0.0;
    for (auto _ : state) {
        RefPtr<TmxMapNode> chunk(TmxMapNode::create(file));
        if (!chunk) {
            state.SkipWithError("the chunk did not load");
            break;
        }
        SdlRenderer& renderer = target->getRenderer();
        const auto start = Clock::now();
        chunk->composeAllPieces();
        composing += millisecondsSince(start);
        renderer.beginFrame();
        chunk->visit(renderer, AffineTransform::identity(), 255);
        renderer.endFrame();
        const double elapsed = millisecondsSince(start);
        milliseconds.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        AutoreleasePool::getInstance().drain();
    }
    state.counters["compose_ms"] = composing / double(std::max<size_t>(milliseconds.size(), 1));
    reportFrameTimes(state, milliseconds);
}
BENCHMARK(ChunkPictureBuilt)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Whole frames (step and drawing) while the hero walks east across the Prairie's chunk edges:
/// max_ms is the longest a frame was held up, edge_max_ms the longest frame in which the loaded
/// block moved (a chunk loaded and its picture first seen).
void FramesWalkingAcrossChunkEdges(benchmark::State& state)
{
    RealGame real;
    if (!real.startedFor(state))
        return;
    Director& director = real.drawnByDirector();
    std::vector<double> milliseconds;
    double edgeMax = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        UnitSprite& hero = *real.game->getUserUnit();
        const Vec2 start(1450.f, 528.f);
        hero.setPosition(start);
        hero.setCoordPositionAndAutoSetZOrder(start);
        real.game->getMapManager().loadTmxIfNeed();
        real.game->setViewpointCenter(start);
        director.step();
        state.ResumeTiming();
        director.getEventDispatcher()->dispatchKeyPressed(KeyCode::Right);
        for (int frame = 0; frame < 300; ++frame) {
            const Rect block = real.game->getMapManager().getloadedTmxRect();
            RealGame::timeStep(director, milliseconds);
            if (real.game->getMapManager().getloadedTmxRect() != block)
                edgeMax = std::max(edgeMax, milliseconds.back());
        }
        director.getEventDispatcher()->dispatchKeyReleased(KeyCode::Right);
        state.counters["hero_x"] = hero.getPosition().x;
    }
    director.setRenderer(nullptr);
    state.counters["edge_max_ms"] = edgeMax;
    reportFrameTimes(state, milliseconds);
}
BENCHMARK(FramesWalkingAcrossChunkEdges)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Whole frames for two seconds after a teleport into each world in turn.
void FramesChangingWorld(benchmark::State& state)
{
    RealGame real;
    if (!real.startedFor(state))
        return;
    Director& director = real.drawnByDirector();
    std::vector<double> milliseconds;
    int world = 0;
    for (auto _ : state) {
        world = (world + 1) % WorldCount;
        const Size size = CTmxManager::getWorldData(WorldID(world))->worldSize;
        if (!runDevCommand(real.game, {"teleport", std::to_string(world), std::to_string(size.width / 2),
                                       std::to_string(size.height / 2)})
                 .empty()) {
            state.SkipWithError("the teleport was refused");
            break;
        }
        for (int frame = 0; frame < 120; ++frame)
            RealGame::timeStep(director, milliseconds);
    }
    director.setRenderer(nullptr);
    reportFrameTimes(state, milliseconds);
}
BENCHMARK(FramesChangingWorld)->Unit(benchmark::kMillisecond)->Iterations(18);

/// A map chunk: opaque ground with a deterministic pattern.
RefPtr<Texture2D> makeChunk(uint8_t hue)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 1024; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < 1024; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = uint8_t(x * 7 + hue), p[1] = uint8_t(y * 5 + hue), p[2] = uint8_t((x ^ y) + hue), p[3] = 255;
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithSurface(surface, "chunk"));
}

/// A sheet of `frames` x `frames` cells of `cell` pixels, each holding a figure as the generated
/// art does: an opaque body and head with a soft one-pixel edge on a transparent ground (about a
/// fifth of the cell), or with `glow` a round effect fading out from its centre.
RefPtr<Texture2D> makeSheet(int frames, int cell, bool glow)
{
    const int side = frames * cell;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < side; ++x) {
            const float cx = float(x % cell) - float(cell) / 2;
            const float cy = float(y % cell) - float(cell) / 2;
            float coverage;
            if (glow) {
                coverage = std::max(0.f, 1.f - std::sqrt(cx * cx + cy * cy) / (float(cell) / 2));
            } else {
                const float body = 1.f - std::sqrt(cx * cx / 400.f + (cy - 12) * (cy - 12) / 1600.f);
                const float head = 1.f - std::sqrt(cx * cx + (cy + 36) * (cy + 36)) / 16.f;
                coverage = std::clamp(std::max(body * 20.f, head * 16.f), 0.f, 1.f);
            }
            uint8_t* p = row + x * 4;
            p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 3), p[2] = uint8_t(x + y), p[3] = uint8_t(coverage * 255.f);
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithSurface(surface, glow ? "effects" : "units"));
}

AffineTransform at(float x, float y, float degrees = 0.f, float scale = 1.f)
{
    const float r = degrees * float(M_PI) / 180.f;
    return {std::cos(r) * scale, -std::sin(r) * scale, std::sin(r) * scale, std::cos(r) * scale, x, y};
}

struct MadeUpFrame {
    std::vector<RefPtr<Texture2D>> chunks;
    RefPtr<Texture2D> unitSheet = makeSheet(4, 128, false);
    RefPtr<Texture2D> effectSheet = makeSheet(4, 64, true);

    MadeUpFrame()
    {
        for (uint8_t i = 0; i < 4; ++i)
            chunks.push_back(makeChunk(uint8_t(i * 60)));
    }

    /// `busy` turns and fades every effect and fades or flips some units, the worst case; otherwise
    /// units stand in their frames and a few effects are turned (arrows) or fading.
    void draw(SdlRenderer& renderer, int frame, bool busy) const
    {
        renderer.beginFrame();
        // The camera sits near the meeting corner of four chunks, so each shows a part.
        const float cameraX = 1024.f - 300.f + float(frame % 16);
        const float cameraY = 1024.f - 170.f;
        for (int i = 0; i < 4; ++i) {
            const float x = float(i % 2) * 1024.f - cameraX;
            const float y = float(i / 2) * 1024.f - cameraY;
            renderer.drawTexture(*chunks[size_t(i)], Rect(0, 0, 1024, 1024), Size(1024, 1024), at(x, y),
                                 Color4B{255, 255, 255, 255}, false, false);
        }
        for (int u = 0; u < 80; ++u) {
            const float x = float((u * 53) % 600) - 40.f;
            const float y = float((u * 37) % 320) - 40.f;
            const Rect frameRect(float((u % 4) * 128), float(((u / 4) % 4) * 128), 128, 128);
            const uint8_t fade = (busy ? u % 10 == 0 : u == 7) ? 128 : 255;
            renderer.drawTexture(*unitSheet, frameRect, Size(128, 128), at(x, y), Color4B{255, 255, 255, fade},
                                 busy && u % 2 == 1, false);
            renderer.drawSolidRect(Size(40, 4), at(x + 44, y + 110), Color4B{0, 0, 0, 160});
            renderer.drawSolidRect(Size(float(10 + u % 30), 4), at(x + 44, y + 110), Color4B{220, 30, 30, 255});
        }
        for (int e = 0; e < 30; ++e) {
            const float x = float((e * 97) % 580);
            const float y = float((e * 61) % 300);
            const Rect frameRect(float((e % 4) * 64), float(((e / 4) % 4) * 64), 64, 64);
            const bool turned = busy || e % 10 == 0;
            const bool faded = busy || e % 10 == 5;
            renderer.drawTexture(*effectSheet, frameRect, Size(64, 64), at(x, y, turned ? float(e * 12 + frame) : 0.f),
                                 faded ? Color4B{255, 200, 120, 200} : Color4B{255, 255, 255, 255}, false, false);
        }
        renderer.endFrame();
    }
};

/// The made-up frame: four chunks, 80 units with two bars each, 30 effects.
void MadeUpFrameSoftware640x360(benchmark::State& state)
{
    const bool busy = state.range(0) != 0;
    auto target = OffscreenTarget::create(640, 360);
    if (!target) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        MadeUpFrame world;
        world.draw(target->getRenderer(), 0, busy); // uploads every texture once
        std::vector<double> milliseconds;
        int frame = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            world.draw(target->getRenderer(), ++frame, busy);
            milliseconds.push_back(millisecondsSince(start));
        }
        reportFrameTimes(state, milliseconds);
    }
    AutoreleasePool::getInstance().drain();
}
BENCHMARK(MadeUpFrameSoftware640x360)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
