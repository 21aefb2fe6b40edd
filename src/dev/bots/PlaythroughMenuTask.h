#pragma once
#include <string>
#include <utility>
#include <vector>

#include "catalogs/TMobData.h"

class HelloWorld;
class PlaythroughInput;

/// One errand in the game menu, done with taps as a player does it: open the menu, pick the
/// page, find the thumbnail (turning pages), press a details button, close the menu. The
/// dialogs it opens are answered by the bot's dialog handling, not here.
class PlaythroughMenuTask {
public:
    /// What can be done to an owned item from its details panel, by the button pressed.
    enum class ItemAction { Equip, Enchant, Evolve, Abandon, Use };

    /// Press the `action` button of the owned item `uid` on the item page; the dialog it opens
    /// (enchant, evolve, abandon, the return stone's fee) is the bot's to answer.
    static PlaythroughMenuTask forItem(int uid, ItemAction action);
    /// Wear the totem `mob` (the Equip button of the totem page; the slot dialog follows). A
    /// totem worn elsewhere is taken off first (its Un-equip button), as the page demands.
    static PlaythroughMenuTask equipTotem(MobID mob, bool takeOffFirst);

    /// Does the next tap when its turn has come. Returns false once the errand is over.
    bool play(HelloWorld& game, PlaythroughInput& input);
    /// Whether the errand went wrong on the way (no such thumbnail or button).
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    /// What the errand was and the step it stopped at, for the log.
    [[nodiscard]] std::string describe() const;

private:
    enum class Step { OpenMenu, OpenTab, FindThumbnail, PressDetails, Close };

    /// The result of one step: go on to the next, try again later, or give up.
    enum class Outcome { Next, Again, Fail };
    Outcome playStep(HelloWorld& game, PlaythroughInput& input, Step step, int buttonTag);
    Outcome findThumbnail(HelloWorld& game, PlaythroughInput& input);

    bool m_item = true;
    int m_uid = 0;
    MobID m_mob = NoMob;
    /// The steps in order, each with the details button it presses (PressDetails only).
    std::vector<std::pair<Step, int>> m_steps;
    size_t m_next = 0;
    size_t m_failedAt = 0;
    bool m_rewound = false; ///< the list has been turned back to its first page
    int m_wait = 0;
    int m_attempts = 0;
    bool m_failed = false;
};
