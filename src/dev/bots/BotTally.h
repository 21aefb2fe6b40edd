#pragma once
#include <cstdint>
#include <set>
#include <string>

class HelloWorld;

/// What a bot run did, counted from the game as each step left it: kills, deaths, saves,
/// warps, changes of act, menus and dialogs opened. Holds no pointer into the game.
class BotTally {
public:
    /// Counts what changed since the last step; `teleported` says the bot moved the hero itself
    /// (a developer teleport), which is no warp.
    void observe(HelloWorld& game, bool teleported);
    void countFever() { ++m_fevers; }
    void countTeleport() { ++m_teleports; }
    void countDevCommand() { ++m_devCommands; }

    [[nodiscard]] uint64_t getWarps() const { return m_warps; }
    /// "kills 12, deaths 1, …" for the run's summary.
    [[nodiscard]] std::string describe() const;

private:
    uint64_t m_kills = 0;
    uint64_t m_deaths = 0;
    uint64_t m_saves = 0;
    uint64_t m_warps = 0;
    uint64_t m_teleports = 0;
    uint64_t m_actChanges = 0;
    uint64_t m_menus = 0;
    uint64_t m_dialogs = 0;
    uint64_t m_fevers = 0;
    uint64_t m_devCommands = 0;

    bool m_started = false;
    std::set<int> m_liveWildTags;
    bool m_heroWasAlive = true;
    int m_world = -1;
    int m_act = -1;
    bool m_menuWasShown = false;
    bool m_dialogWasShown = false;
    std::string m_dialogText;
};
