#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "catalogs/TMobData.h"
#include "engine/input/KeyCode.h"

class HelloWorld;
class UnitSprite;

/// The game at its busiest, reached through the game's own operations (the developer commands,
/// the keys and the fever button): a full registry drawn from every spawn group of the first act,
/// the hero with two pets, his summons and a wild summoner's, blows, fever fires, effects and
/// damage numbers, the hero walking to and fro across chunk edges. The first two thirds play on
/// the prairie (world 0), the rest in the second dungeon floor (world 2), where every spawn is a
/// middle boss. Reproducible for a seed. Call `start` once the game layer runs, then `observe`
/// and `drive` before every frame; does not own the game.
class StressScenario {
public:
    /// The most of each thing seen alive at once, and what happened, so a run can show it
    /// held what it promises.
    struct Coverage {
        size_t wildUnits = 0;
        size_t heroSummons = 0;
        size_t wildSummons = 0;
        size_t middleBosses = 0;
        size_t effects = 0;
        size_t damageNumbers = 0;
        size_t feverFires = 0;
        bool twoPets = false;
        bool fever = false;
        int chunkEdgesCrossed = 0;
        std::set<int> worlds;
        std::set<MobID> kinds;
    };

    explicit StressScenario(uint64_t frames) : m_frames(frames) {}

    /// Arms the hero and sends him to the first phase; false (logged) when a step is refused.
    [[nodiscard]] bool start(HelloWorld& game);
    /// Adds what the game holds now to the coverage; costs the game nothing, so it stays out of
    /// any timing.
    void observe(HelloWorld& game);
    /// This frame's inputs and refills: game work a player's keys and the spawn schedule would
    /// cause, so timings include it.
    void drive(HelloWorld& game);
    /// Every frame of the run has been driven.
    [[nodiscard]] bool isDone() const { return m_frame >= m_frames; }
    [[nodiscard]] uint64_t getFrame() const { return m_frame; }
    [[nodiscard]] const Coverage& getCoverage() const { return m_coverage; }
    /// One line per item of the coverage, for the report.
    [[nodiscard]] std::string describeCoverage() const;

    /// The spawn groups whose every monster belongs to the first act.
    [[nodiscard]] static std::vector<int> getFirstActGroups();

private:
    /// Runs one developer command; false (logged) when refused.
    bool command(HelloWorld& game, const std::vector<std::string>& words);
    bool enterPhase(HelloWorld& game, size_t phase);
    void keepPartyAlive(HelloWorld& game);
    void refillRegistry(HelloWorld& game);
    void keepWildSummoner(HelloWorld& game);
    void steerHero(HelloWorld& game);
    void pressFeverWhenReady(HelloWorld& game);
    void holdKey(eng::KeyCode key);
    void releaseKey();

    uint64_t m_frames;
    uint64_t m_frame = 0;
    size_t m_phase = 0;
    size_t m_nextGroup = 0;
    int m_spawnCursor = 0;
    bool m_eastward = true;
    bool m_keyHeld = false;
    eng::KeyCode m_heldKey = eng::KeyCode::Right;
    bool m_feverTouched = false;
    float m_lastHeroX = 0.f;
    int m_stillFrames = 0;
    int m_heroChunk = -1;
    Coverage m_coverage;
};
