/*
 * Counts what happens in a bot's run by comparing the game with what the previous call saw. Each
 * observation looks for changes in the wild units, the hero, the world, the menu and the dialog,
 * then stores the new state for the next call. An event that starts and ends between two calls
 * goes uncounted.
 */
#include "dev/bots/BotTally.h"

#include "menus/CPopupManager.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"

namespace {

/// The title of the notice a completed save shows, in both languages.
bool isSaveDoneTitle(const std::string& title) { return title == "Save completed." || title == "저장 완료"; }

int actOfWorld(int world)
{
    const TWorldData* data = CTmxManager::getWorldData(WorldID(world));
    return data ? data->act : -1;
}

} // namespace

void BotTally::observe(HelloWorld& game, bool teleported)
{
    std::set<int> live;
    for (const UnitSprite* unit : game.getUnitManager().getAutoRemovableUnits()) {
        // A dead unit counts only if its tag was alive at the previous call, so a body that stays
        // listed counts once. A unit that leaves the list before it is seen dead is not counted.
        if (unit->isAlive())
            live.insert(unit->getTag());
        else if (m_liveWildTags.count(unit->getTag()))
            ++m_kills;
    }
    m_liveWildTags = std::move(live);

    const UnitSprite* hero = game.getUserUnit();
    const bool heroAlive = hero && hero->isAlive();
    if (m_heroWasAlive && !heroAlive)
        ++m_deaths;

    const int world = game.getNowWorldID();
    const int act = actOfWorld(world);
    // Coming back after a death moves the hero too; only a living hero's change of world is a warp.
    if (m_started && !teleported && world != m_world && m_heroWasAlive && heroAlive)
        ++m_warps;
    // Unlike a warp, this needs no living hero, so coming back in another act after a death
    // counts.
    if (m_started && !teleported && act != m_act)
        ++m_actChanges;
    m_heroWasAlive = heroAlive;
    m_world = world;
    m_act = act;

    const bool menuShown = game.isShowMenu();
    if (menuShown && !m_menuWasShown)
        ++m_menus;
    m_menuWasShown = menuShown;

    const bool dialogShown = CPopupManager::isShowPopup();
    const std::string text = dialogShown ? CPopupManager::getTitle() + "\n" + CPopupManager::getContent() : "";
    // A dialog left open counts once, but a new text counts as another dialog even if none was
    // seen closed between them.
    if (dialogShown && (!m_dialogWasShown || text != m_dialogText)) {
        ++m_dialogs;
        if (isSaveDoneTitle(CPopupManager::getTitle()))
            ++m_saves;
    }
    m_dialogWasShown = dialogShown;
    m_dialogText = text;
    // Until this is set, the world and act have nothing to be compared with, so the first call
    // only records them.
    m_started = true;
}

std::string BotTally::describe() const
{
    return "kills " + std::to_string(m_kills) + ", deaths " + std::to_string(m_deaths) + ", saves " +
           std::to_string(m_saves) + ", warps " + std::to_string(m_warps) + ", act changes " +
           std::to_string(m_actChanges) + ", teleports " + std::to_string(m_teleports) + ", menus opened " +
           std::to_string(m_menus) + ", dialogs opened " + std::to_string(m_dialogs) + ", fevers " +
           std::to_string(m_fevers) + ", developer commands " + std::to_string(m_devCommands);
}
