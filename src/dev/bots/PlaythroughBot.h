#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dev/bots/BotPlayer.h"
#include "dev/bots/PlaythroughCombat.h"
#include "dev/bots/PlaythroughFights.h"
#include "dev/bots/PlaythroughInput.h"
#include "dev/bots/PlaythroughMenuTask.h"
#include "dev/bots/RoutePlanner.h"
#include "playerdata/TsdMonsterEquipData.h"

class HelloWorld;
class UnitSprite;

/// Plays a new game to its end, every kind collected as a totem, the way a patient player would
/// (--bot playthrough): walks with the arrows, fights face to face, keeps its fever for the
/// bosses and takes one on only when the numbers say it wins, picks up what falls, wears,
/// enchants and evolves through the menu, saves now and then, and takes each warp once its class
/// level lets it through. It reads the screen (units, walls, warps, its own stats) and acts only
/// through keys and touches.
class PlaythroughBot : public BotPlayer {
  public:
    /// Where a run ends.
    enum class Goal { Act2, AllTotems };

    /// `maxSeconds` of game time bound the run when the goal is not reached.
    explicit PlaythroughBot(double maxSeconds, Goal goal = Goal::AllTotems);

    bool playFrame(uint64_t frame) override;
    [[nodiscard]] std::string summary() const override;
    [[nodiscard]] bool succeeded() const override
    {
        return m_goal == Goal::Act2 ? m_reachedAct2 : hasAllTotems();
    }
    [[nodiscard]] bool hasAllTotems() const { return m_ownedTotems.size() == size_t(NoMob); }

    [[nodiscard]] bool hasReachedAct2() const { return m_reachedAct2; }
    /// The worlds entered, with the game time of each entry (the first is the start).
    [[nodiscard]] const std::vector<std::pair<int, double>>& getRoute() const { return m_route; }

  private:
    /// What the bot chose to do this frame, for the statistics.
    enum class Activity { Dialog, Menu, Dead, Rest, Flee, Pickup, Fight, Save, Travel, Explore, Idle };

    void noteProgress(HelloWorld& game, double seconds);
    /// Remembers where the hero fell and what stood around it, for the summary.
    void noteDeath(HelloWorld& game, int world, int classLv);
    void answerDialog();
    Activity playField(HelloWorld& game);
    /// Starts a menu errand if something better can be worn; false when nothing is to do.
    bool startGearErrand(HelloWorld& game);
    /// What the hero brings against `target`, corrected by what earlier fights with its kind showed.
    [[nodiscard]] PlaythroughCombat::Support supportAgainst(HelloWorld& game, UnitSprite& hero,
                                                            bool spendFever, UnitSprite& target) const;
    /// Keeps the record of the boss fight under way, if any.
    void followBossFight(HelloWorld& game);
    /// Follows the blows the hero aims at `target`; gives up on it when they leave no mark.
    void noteBlowsAt(const UnitSprite& target);
    [[nodiscard]] bool isFutile(const UnitSprite& unit) const;
    /// Starts the menu errand that uses the return stone; false without a stone or its fee.
    bool startReturnErrand(HelloWorld& game);
    bool fight(HelloWorld& game, UnitSprite& hero, const std::vector<UnitSprite*>& enemies);
    /// Walks away from `threats` towards a tile `clearTiles` from each; false when there is none.
    bool flee(HelloWorld& game, const RouteTile& heroTile, const std::vector<RouteTile>& threats,
              int clearTiles);
    bool pickUp(HelloWorld& game, const RouteTile& heroTile);
    bool travel(HelloWorld& game, const RouteTile& heroTile);
    bool explore(HelloWorld& game, const RouteTile& heroTile);
    /// Blocks the tiles of units and of every warp but `goalWarp` for the next search.
    void blockObstacles(HelloWorld& game, int goalWarpID);
    /// The road index of the world the bot should be in: the first with a kind not yet collected,
    /// one past the last when every kind is (the act warp then).
    [[nodiscard]] int targetLegIndex(HelloWorld& game) const;
    void markSeen(const RouteTile& heroTile, int world);
    void walkTowards(Direction direction);

    double m_maxSeconds;
    Goal m_goal;
    int m_wantedAct = 1; ///< the act the act warp is taken for
    uint64_t m_frame = 0;
    double m_seconds = 0;
    PlaythroughInput m_input;
    PlaythroughFights m_fights;
    RoutePlanner m_planner;
    std::optional<PlaythroughMenuTask> m_errand;
    std::set<std::pair<int, PlaythroughMenuTask::ItemAction>>
        m_refusedItems; ///< (uid, action) not to try again
    std::pair<int, PlaythroughMenuTask::ItemAction> m_errandItem{0, PlaythroughMenuTask::ItemAction::Equip};
    std::set<int> m_refusedTotems; ///< (kind × 10 + slot) tried in this world
    MonsterSlot m_slotToWear = NoMonsterSlot;
    int m_dialogWait = 0;
    int m_tapCooldown = 0;
    int m_turnCooldown = 0;
    double m_lastSave = 0;
    bool m_recovering = false;
    bool m_wantSave = false;
    std::set<std::pair<int, long>> m_seen; ///< (world, cell) pairs looked at
    int m_world = -1;
    bool m_reachedAct2 = false;
    std::vector<std::pair<int, double>> m_route;
    std::vector<std::pair<int, double>> m_classLevels; ///< (level, time) of each level reached
    std::vector<std::pair<int, double>> m_totems;      ///< (kind, time) of each totem collected
    std::vector<std::pair<int, double>> m_bossKills;   ///< (kind, time) of each boss that fell in sight
    std::set<int> m_bossesAlive;                       ///< tags of the bosses seen alive in this world
    std::optional<double> m_act2At;
    std::optional<double> m_allTotemsAt;
    std::set<int> m_ownedTotems;
    std::map<int, int> m_levelToReturn; ///< world → class level the bot waits for after dying there
    std::array<std::pair<int, int>, 5> m_worn{}; ///< (kind, level) of each monster slot, latest
    std::pair<int, int> m_heroStrength{};        ///< (max HP, blow) of the hero, latest
    struct DeathNote {
        int world;
        double seconds;
        int classLv, monsters, middleBosses;
        int strongest; ///< the kind with the most HP in sight
    };
    std::vector<DeathNote> m_deathNotes;
    int m_deaths = 0;
    bool m_wasAlive = true;
    int m_saves = 0;
    int m_equips = 0;
    int m_fevers = 0;
    int m_returns = 0;
    int m_petsFirstFrames = 0;
    struct Struck {
        int tag = 0;
        uint64_t since = 0;
        int lowestHp = 0;
    };
    Struck m_struck;                          ///< the monster the hero's blows go to, since when
    std::map<int, uint64_t> m_futileUntil;    ///< monster tag → frame until which it is left alone
    uint64_t m_nextReturnFrame = 0;
    std::array<uint64_t, 11> m_activityFrames{};
};
