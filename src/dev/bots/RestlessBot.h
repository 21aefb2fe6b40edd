#pragma once
#include <string>
#include <vector>

#include "dev/bots/BotInput.h"
#include "dev/bots/BotPlayer.h"
#include "dev/bots/BotRandom.h"
#include "dev/bots/BotTally.h"
#include "dev/bots/GameInvariants.h"
#include "hud/QuickButton.h"

class HelloWorld;

/// The restless player of --bot: one weighted, random activity after another, each lasting a
/// few seconds (walking, fighting, picking up, every menu page and dialog, saving, and with
/// developer commands travelling, warping, changing act, shopping, dying), all by keys and
/// touches at the places the scene draws its buttons. Its dice are its own, seeded from --seed.
/// Checks the game's invariants after every step and counts what happened.
class RestlessBot : public BotPlayer {
public:
    /// `devCommands`: whether it may use developer commands (--dev) to reach what walking would not.
    RestlessBot(uint64_t seed, bool devCommands);

    bool playFrame(uint64_t frame) override;
    void afterStep(uint64_t frame) override;
    [[nodiscard]] std::string summary() const override;
    [[nodiscard]] bool succeeded() const override { return m_invariants.getChecksFailed() == 0; }

private:
    enum class Activity {
        Wander, StickWalk, Hunt, Pickup, Menu, Save, Back, RandomTaps, Boost, Travel, Warp, ChangeAct, Merchant, Die,
    };
    /// One row of the activity table: how often it is picked, how long it lasts, what it does.
    struct ActivityRow {
        Activity activity;
        const char* name;
        int weight;
        bool needsDev;
        float minSeconds;
        float maxSeconds;
        void (RestlessBot::*start)();
        void (RestlessBot::*play)();
    };
    static const std::vector<ActivityRow>& activities();

    void startNextActivity();
    void startActivity(const ActivityRow& row);
    /// Presses one of the open dialog's buttons after a moment, never confirming the quit.
    void answerDialog();
    /// Holds the arrow key that brings the hero nearer `goal`, going round what blocks him;
    /// true once he is within `reach` on both axes.
    bool steerTowards(const eng::Vec2& goal, float reach);
    /// Taps a HUD button when it is shown; false when it is not.
    bool tapQuickButton(QuickButton::QuickButtonID id);
    /// Runs a developer command, logging why one was refused.
    void runDev(const std::vector<std::string>& words);
    /// A developer teleport to a point of `world`.
    void teleport(int world, const eng::Vec2& point);
    void teleportSomewhere(bool anyWorld);
    [[nodiscard]] eng::Vec2 randomPointIn(int world);
    /// Waits until `frames` more have passed since the last action; true when it is time to act.
    bool isTimeToAct(int minFrames, int maxFrames);

    void startNothing() {}
    void startMenu();
    void startDie();
    void startSeek();
    void playWander();
    void playStickWalk();
    void playHunt();
    void playPickup();
    void playMenu();
    void playSave();
    void playBack();
    void playRandomTaps();
    void playBoost();
    void playWarp();
    void playMerchant();

    BotRandom m_random;
    BotInput m_input;
    BotTally m_tally;
    GameInvariants m_invariants;
    bool m_devCommands = false;
    uint64_t m_seed = 0;

    HelloWorld* m_game = nullptr;
    uint64_t m_frame = 0;
    const ActivityRow* m_activity = nullptr;
    uint64_t m_activityEnds = 0;
    uint64_t m_nextActionFrame = 0;
    uint64_t m_dialogAnswerFrame = 0;
    bool m_opened = false;
    bool m_teleported = false;
    int m_tries = 0;
    /// The world the hero was in when the bot last moved him itself; leaving it is a warp.
    int m_startWorld = 0;
    eng::Vec2 m_stickDirection;
    // Steering: where the hero last moved, and a detour while he is stuck.
    eng::Vec2 m_lastPosition;
    uint64_t m_lastMoveFrame = 0;
    uint64_t m_detourEnds = 0;
};
