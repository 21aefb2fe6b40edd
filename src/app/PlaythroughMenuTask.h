#pragma once
#include <vector>

#include "catalogs/TMobData.h"

class HelloWorld;
class PlaythroughInput;

/// One errand in the game menu, done with taps as a player does it: open the menu, pick the
/// page, find the thumbnail (turning pages), press a details button, close the menu. The
/// dialogs it opens are answered by the bot's dialog handling, not here.
class PlaythroughMenuTask {
public:
    /// Wear the owned item `uid` (the Equip button of the item page).
    static PlaythroughMenuTask equipItem(int uid);
    /// Wear the totem `mob` (the Equip button of the totem page; the slot dialog follows).
    static PlaythroughMenuTask equipTotem(MobID mob);

    /// Does the next tap when its turn has come. Returns false once the errand is over.
    bool play(HelloWorld& game, PlaythroughInput& input);
    /// Whether the errand went wrong on the way (no such thumbnail or button).
    [[nodiscard]] bool hasFailed() const { return m_failed; }

private:
    enum class Step { OpenMenu, OpenTab, FindThumbnail, PressDetails, Close, Done };

    /// The result of one step: go on to the next, try again later, or give up.
    enum class Outcome { Next, Again, Fail };
    Outcome playStep(HelloWorld& game, PlaythroughInput& input);
    Outcome findThumbnail(HelloWorld& game, PlaythroughInput& input);

    bool m_item = true;
    int m_uid = 0;
    MobID m_mob = NoMob;
    Step m_step = Step::OpenMenu;
    int m_wait = 0;
    int m_attempts = 0;
    bool m_failed = false;
};
