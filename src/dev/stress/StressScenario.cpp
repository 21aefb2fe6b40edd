#include "dev/stress/StressScenario.h"

#include <algorithm>
#include <cmath>

#include "catalogs/CMobDataManager.h"
#include "catalogs/CMobGroup.h"
#include "core/UnitTags.h"
#include "dev/commands/DevCommands.h"
#include "effects/IEffect.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextureCache.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"
#include "world/CTmxManager.h"

namespace {

constexpr float TILE = 32.f;
constexpr float CHUNK = 1024.f;
constexpr int TOTEM_LV = 30;
constexpr int CLASS_LV = 60;
/// Worn totems, whose skills are the fever fires: two chieftains' blasts and the host zombie's
/// summons (the hero keeps four at its level 30); two fighters walk beside him as pets.
constexpr int WORN_TOTEMS[][2] = {{0, 2}, {1, 28}, {2, 5}, {3, 8}, {4, 4}};
constexpr MobID SUMMONER = static_cast<MobID>(28);
/// The fever fires that leave an effect on the map: the Main and Sub 2 totems' skills.
constexpr EffectID FEVER_FIRES[] = {static_cast<EffectID>(7), static_cast<EffectID>(9)};

/// One four-second round of the hero's inputs: 1.5 s of walking, then 2.5 s of blows (two of
/// them; five fill the fever gauge).
constexpr uint64_t ROUND_FRAMES = 240;
constexpr uint64_t WALK_FRAMES = 90;
/// The registry fills over the first five seconds, in bursts no larger than a chunk's spawn
/// points make when it loads, so no frame of the run pays for eighty arrivals at once.
constexpr uint64_t REFILL_EVERY = 30;
constexpr size_t MOST_SPAWNS_PER_REFILL = 8;
constexpr uint64_t UPKEEP_EVERY = 60;
constexpr int TOUCH_ID = 7;

/// Where a phase plays, in tiles (x from the left, y from the bottom): the row the hero walks,
/// from where he starts eastwards, between two columns, and the area monsters are spawned in.
struct StressPhase {
    int world;
    int row;
    int startColumn;
    int westColumn;
    int eastColumn;
    int spawnX, spawnY, spawnWidth, spawnHeight;
};

const StressPhase PHASES[] = {
    // The prairie road, across the chunk edge at column 64; the loaded block of chunks moves
    // east past column 54 and back west before column 42.
    {0, 16, 58, 40, 68, 36, 5, 36, 22},
    // The pillar hall of the second dungeon floor, astride the corner of its four chunks.
    {2, 34, 29, 25, 39, 24, 26, 16, 16},
};

float tileCentre(int tile) { return float(tile) * TILE + TILE / 2.f; }

bool isLive(const UnitSprite* unit) { return unit && unit->isAlive(); }

/// Effects and labels riding on `node` and below it.
void countFlying(const eng::Node* node, size_t& effects, size_t& labels, size_t& feverFires)
{
    node->forEachChild([&](eng::Node* child) {
        if (const auto* effect = dynamic_cast<const IEffect*>(child)) {
            ++effects;
            const EffectID id = effect->getEffectData()->id;
            if (effect->getOwnerTag() == USER_TAG && std::find(std::begin(FEVER_FIRES), std::end(FEVER_FIRES), id) !=
                                                             std::end(FEVER_FIRES))
                ++feverFires;
        } else if (dynamic_cast<const eng::Label*>(child) && child->isVisible()) {
            ++labels;
        }
        countFlying(child, effects, labels, feverFires);
    });
}

} // namespace

std::vector<int> StressScenario::getFirstActGroups()
{
    CMobDataManager::init(); // built once; a caller may come before the game does
    std::vector<int> groups;
    for (int id = 0; id < MobGroupCount; ++id) {
        const std::vector<TMobGroupData>& entries = CMobDataManager::getMobGroupEntries(MobGroupID(id));
        const bool firstAct = !entries.empty() && std::all_of(entries.begin(), entries.end(), [](const TMobGroupData& e) {
            return CMobDataManager::getMobEpisode(e.mobID) == 0;
        });
        if (firstAct)
            groups.push_back(id);
    }
    return groups;
}

bool StressScenario::command(HelloWorld& game, const std::vector<std::string>& words)
{
    const std::string refused = runDevCommand(&game, words);
    if (refused.empty())
        return true;
    eng::Log::error("stress: " + words[0] + ": " + refused);
    return false;
}

bool StressScenario::start(HelloWorld& game)
{
    if (!command(game, {"classlv", std::to_string(CLASS_LV)}))
        return false;
    // Every kind of the act collected beforehand, so no "new totem" dialog stops the world.
    for (const TMobData& mob : CMobDataManager::getMobDatas())
        if (mob.episode == 0 || mob.mobID == SUMMONER)
            if (!command(game, {"totem", std::to_string(int(mob.mobID)), std::to_string(TOTEM_LV)}))
                return false;
    for (const auto& [slot, mob] : WORN_TOTEMS)
        if (!command(game, {"equiptotem", std::to_string(slot), std::to_string(mob)}))
            return false;
    // The wild summoner is of the other act, so no world of this one announces its pictures.
    if (const TMobData* summoner = CMobDataManager::getMobData(SUMMONER); summoner && summoner->skin) {
        const auto& sheets = summoner->skin->pngFileNames;
        eng::TextureCache::getInstance().preloadImages({sheets.begin(), sheets.end()});
    }
    return enterPhase(game, 0);
}

bool StressScenario::enterPhase(HelloWorld& game, size_t phase)
{
    releaseKey();
    m_phase = phase;
    const StressPhase& where = PHASES[phase];
    m_eastward = true;
    m_heroChunk = -1;
    return command(game, {"teleport", std::to_string(where.world), std::to_string(tileCentre(where.startColumn)),
                          std::to_string(tileCentre(where.row))});
}

void StressScenario::drive(HelloWorld& game)
{
    const uint64_t secondPhaseAt = m_frames * 2 / 3;
    if (m_phase == 0 && secondPhaseAt > 0 && m_frame == secondPhaseAt)
        (void)enterPhase(game, 1);
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (CPopupManager::isShowPopup()) {
        // As the player would: Back closes it.
        dispatcher->dispatchKeyPressed(eng::KeyCode::Back);
        dispatcher->dispatchKeyReleased(eng::KeyCode::Back);
    }
    if (m_frame % UPKEEP_EVERY == 0) {
        keepPartyAlive(game);
        keepWildSummoner(game);
    }
    if (m_frame % REFILL_EVERY == 0)
        refillRegistry(game);
    steerHero(game);
    pressFeverWhenReady(game);
    ++m_frame;
}

void StressScenario::keepPartyAlive(HelloWorld& game)
{
    // The party must outlast the run: HP and MP back to full, as the developer's "hp" does.
    for (UnitSprite* unit : {game.getUserUnit(), game.getPet1Unit(), game.getPet2Unit()}) {
        if (!isLive(unit))
            continue;
        unit->setHPtoMax();
        unit->setMPtoMax();
        unit->updateHpBar();
    }
    game.updateBarAll();
}

void StressScenario::refillRegistry(HelloWorld& game)
{
    CUnitManager& units = game.getUnitManager();
    const std::vector<UnitSprite*>& wild = units.getAutoRemovableUnits();
    size_t missing = std::min(MOST_SPAWNS_PER_REFILL, CUnitManager::MAX_AUTO_REMOVABLE_UNITS -
                     size_t(std::count_if(wild.begin(), wild.end(), [](const UnitSprite* u) { return isLive(u); })));
    static const std::vector<int> groups = getFirstActGroups();
    const StressPhase& where = PHASES[m_phase];
    // One roll of each group in turn, at points spread over the phase's area by a fixed walk.
    for (; missing > 0 && !groups.empty(); --missing) {
        const int x = where.spawnX + (m_spawnCursor * 7) % where.spawnWidth;
        const int y = where.spawnY + (m_spawnCursor * 5) % where.spawnHeight;
        ++m_spawnCursor;
        TRegenMobData spawn;
        spawn.mobGroupID = groups[m_nextGroup++ % groups.size()];
        spawn.mobCount = 1;
        spawn.regenProbability = 1.f;
        spawn.position = eng::Vec2(tileCentre(x), tileCentre(y));
        std::vector<TRegenMobData> spawns{spawn};
        game.regenMob(eng::Vec2(), spawns);
    }
}

void StressScenario::keepWildSummoner(HelloWorld& game)
{
    if (game.getUnitManager().isExistMobInRemovableMobs(SUMMONER))
        return;
    // A few tiles ahead of the hero, so it fights, and summons, soon.
    const UnitSprite* hero = game.getUserUnit();
    if (!hero)
        return;
    const eng::Vec2 at = hero->getCoordPosition() + eng::Vec2(m_eastward ? 4 * TILE : -4 * TILE, 2 * TILE);
    (void)command(game, {"spawn", std::to_string(int(SUMMONER)), std::to_string(at.x), std::to_string(at.y)});
}

void StressScenario::holdKey(eng::KeyCode key)
{
    if (m_keyHeld && m_heldKey == key)
        return;
    releaseKey();
    eng::Director::getInstance()->getEventDispatcher()->dispatchKeyPressed(key);
    m_heldKey = key;
    m_keyHeld = true;
}

void StressScenario::releaseKey()
{
    if (!m_keyHeld)
        return;
    eng::Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(m_heldKey);
    m_keyHeld = false;
}

void StressScenario::steerHero(HelloWorld& game)
{
    UnitSprite* hero = game.getUserUnit();
    if (!hero)
        return;
    const StressPhase& where = PHASES[m_phase];
    const float x = hero->getCoordPosition().x;
    m_stillFrames = x == m_lastHeroX ? m_stillFrames + 1 : 0;
    m_lastHeroX = x;

    const uint64_t t = m_frame % ROUND_FRAMES;
    // Two move ticks without a step: something stands in the way, and he strikes it.
    const bool blocked = float(m_stillFrames) > hero->getMoveDelay() * 120.f + 1.f;
    if (t == 0) {
        m_stillFrames = 0;
        if (x >= tileCentre(where.eastColumn))
            m_eastward = false;
        else if (x <= tileCentre(where.westColumn))
            m_eastward = true;
        holdKey(m_eastward ? eng::KeyCode::Right : eng::KeyCode::Left);
    } else if (t < WALK_FRAMES && blocked) {
        holdKey(eng::KeyCode::A);
    } else if (t == WALK_FRAMES) {
        holdKey(eng::KeyCode::A);
    } else if (t == ROUND_FRAMES - 1) {
        releaseKey();
    }
}

void StressScenario::pressFeverWhenReady(HelloWorld& game)
{
    QuickButton* button = game.getFeverButton();
    UnitSprite* hero = game.getUserUnit();
    if (!button || !button->getParent() || !hero)
        return;
    const eng::Rect box = button->getBoundingBox();
    const eng::Vec2 centre = button->getParent()->convertToWorldSpace(
        eng::Vec2(box.origin.x + box.size.width / 2.f, box.origin.y + box.size.height / 2.f));
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (m_feverTouched) {
        dispatcher->dispatchTouchEnded(eng::Touch(TOUCH_ID, centre));
        m_feverTouched = false;
    } else if (hero->isAlive() && hero->isReadyFever() && !hero->isFever()) {
        dispatcher->dispatchTouchBegan(eng::Touch(TOUCH_ID, centre));
        m_feverTouched = true;
    }
}

void StressScenario::observe(HelloWorld& game)
{
    Coverage& c = m_coverage;
    c.worlds.insert(int(game.getMapManager().getNowWorldID()));
    size_t wild = 0, wildSummons = 0, middleBosses = 0;
    for (const UnitSprite* unit : game.getUnitManager().getAutoRemovableUnits()) {
        if (!isLive(unit))
            continue;
        ++wild;
        wildSummons += unit->isSummoned() ? 1 : 0;
        middleBosses += unit->isMiddleBoss() ? 1 : 0;
        if (const TMobData* record = unit->getMobData())
            c.kinds.insert(record->mobID);
    }
    size_t heroSummons = 0;
    for (int tag = FIRST_USER_SUMMON_TAG; tag <= LAST_USER_SUMMON_TAG; ++tag)
        heroSummons += isLive(game.getUnitManager().getUnitByTag(tag)) ? 1 : 0;
    size_t effects = 0, labels = 0, fires = 0;
    countFlying(game.getWorldNode(), effects, labels, fires);

    c.wildUnits = std::max(c.wildUnits, wild);
    c.wildSummons = std::max(c.wildSummons, wildSummons);
    c.middleBosses = std::max(c.middleBosses, middleBosses);
    c.heroSummons = std::max(c.heroSummons, heroSummons);
    c.effects = std::max(c.effects, effects);
    c.damageNumbers = std::max(c.damageNumbers, labels);
    c.feverFires = std::max(c.feverFires, fires);
    c.twoPets = c.twoPets || (isLive(game.getPet1Unit()) && isLive(game.getPet2Unit()));
    if (const UnitSprite* hero = game.getUserUnit()) {
        c.fever = c.fever || hero->isFever();
        // A chunk edge crossed on foot; a teleport starts the count afresh.
        const eng::Vec2 at = hero->getCoordPosition();
        const int chunk = int(std::floor(at.x / CHUNK)) * 100 + int(std::floor(at.y / CHUNK));
        if (m_heroChunk >= 0 && chunk != m_heroChunk)
            ++c.chunkEdgesCrossed;
        m_heroChunk = chunk;
    }
}

std::string StressScenario::describeCoverage() const
{
    const Coverage& c = m_coverage;
    std::string worlds;
    for (const int world : c.worlds)
        worlds += (worlds.empty() ? "" : ", ") + std::to_string(world);
    auto line = [](const char* name, size_t value) { return "  " + std::string(name) + ": " + std::to_string(value) + "\n"; };
    return "  worlds: " + worlds + "\n" + line("wild units at most", c.wildUnits) +
           line("monster kinds seen", c.kinds.size()) + line("middle bosses at most", c.middleBosses) +
           line("hero's summons at most", c.heroSummons) + line("wild summons at most", c.wildSummons) +
           line("effects at most", c.effects) + line("damage numbers at most", c.damageNumbers) +
           line("fever fires at most", c.feverFires) + "  two pets: " + (c.twoPets ? "yes" : "no") +
           "\n  fever: " + (c.fever ? "yes" : "no") + "\n" + line("chunk edges crossed", size_t(c.chunkEdgesCrossed));
}


