/*
 * Keeps the class level, its experience and the pets' HP ratios in memory, and moves them to and
 * from the save. The hero's HP and MP, the world and the pet countdowns are not held here: `save`
 * takes them from the scene, and their getters read them back from the save. `m_nextClassExp` is
 * derived from the level and must be recomputed whenever the level changes, because the level-up
 * loop relies on it. Values read back are brought into range before use.
 */
#include "playerdata/CBasicData.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "playerdata/SAVE_KEY.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
constexpr int NEW_GAME_HP = 150;
constexpr int NEW_GAME_MP = 50;
constexpr int MOST = std::numeric_limits<int>::max();

/// A value read back outside its range is brought inside it, with one line naming the key.
int clampRead(const std::string& key, int value, int low, int high)
{
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        eng::Log::warning("save: " + key + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                          " … " + std::to_string(high) + "; using " + std::to_string(clamped));
    return clamped;
}

/// A pet's live ratio while it is shown, else the one remembered.
int petRatioToSave(const UnitSprite* pet, float remembered)
{
    // `remembered` must be a fraction like the live ratio, as the getters return it, not the
    // scaled member. Half health, 0.5, is stored as 5000.
    const float ratio = pet && pet->isVisible() ? pet->getHpRatio() : remembered;
    return static_cast<int>(ratio * 10000.f);
}
} // namespace

float CBasicData::getClassExpRatio() const
{
    // The needed experience is 0 until a level has been loaded or set; the check avoids dividing
    // by it.
    return m_nextClassExp > 0 ? static_cast<float>(m_classExp) / static_cast<float>(m_nextClassExp) : 0.f;
}

bool CBasicData::addExpAndIsLevelUp(const TGiveExp& give)
{
    // The level before the kill is taken off once, even if several levels follow. A reward no
    // larger than the level gains 0, but the loop below still runs, which lets stored experience
    // pay for levels.
    const int gain = std::max(0, give.exp - m_classLv);
    // Compares by subtraction, because adding first could overflow the int.
    m_classExp = MOST - gain < m_classExp ? MOST : m_classExp + gain;
    bool levelUp = false;
    // Level 1 with 40 experience and a gain of 130 holds 170: paying 50 leaves 120 at level 2,
    // paying 100 leaves 20 at level 3, where 150 is needed. At the cap the loop stops and the
    // experience keeps piling up.
    while (m_classLv < MAX_CLASS_LV && m_classExp >= m_nextClassExp) {
        m_classExp -= m_nextClassExp;
        ++m_classLv;
        m_nextClassExp = getNextClassExpByClassLv(m_classLv);
        levelUp = true;
    }
    return levelUp;
}

void CBasicData::decreaseClassExpByPercent(float ratio)
{
    ratio = std::clamp(ratio, 0.f, 1.f);
    // Takes from the experience towards the next level and leaves the level alone: 200 at a ratio
    // of 0.25 becomes 150.
    m_classExp = static_cast<int>(static_cast<float>(m_classExp) * (1.f - ratio));
}

void CBasicData::setClassLv(int level)
{
    m_classLv = std::clamp(level, 1, MAX_CLASS_LV);
    m_nextClassExp = getNextClassExpByClassLv(m_classLv);
    // Kept one short of the need, so the change cannot trigger a level-up by itself: 170
    // experience at level 3, which needs 150, becomes 149.
    m_classExp = std::min(m_classExp, m_nextClassExp - 1);
}

eng::Vec2 CBasicData::getUserCoordPosition() const
{
    if (!m_scene)
        return {};
    const float x = m_scene->getResurrectionPosition().x;
    const float y = m_scene->getResurrectionPosition().y;
    return {x, y};
}

WorldID CBasicData::getUserWorldId() const
{
    // Used when no world is stored; it goes through the same range check as a stored one.
    const int fallback = m_scene ? m_scene->getNowWorldID() : 0;
    const int saved = LOAD(SAVE_KEY::UD_POS_WORLD_ID, fallback);
    if (saved >= 0 && saved < WorldCount)
        return static_cast<WorldID>(saved);
    // A world past the table has no row to come back in; the game starts where a new one does.
    eng::Log::warning("save: " + SAVE_KEY::UD_POS_WORLD_ID + " " + std::to_string(saved) +
                      " is no world (0 … " + std::to_string(WorldCount - 1) + "); using world " +
                      std::to_string(WorldPrairie));
    return WorldPrairie;
}

int CBasicData::getUserHp() const
{
    // The hero never loads dead.
    return std::max(1, LOAD(SAVE_KEY::UD_HP, NEW_GAME_HP));
}

// An empty mana pool is a valid state to load, so the floor is 0 here and not 1 as for HP.
int CBasicData::getUserMp() const { return std::max(0, LOAD(SAVE_KEY::UD_MP, NEW_GAME_MP)); }

int CBasicData::getPet1RemainingSecondToResurrection() const
{
    // With nothing stored the countdown is 0, and a negative value counts as 0 too.
    return std::max(0, LOAD(SAVE_KEY::UD_PET1_RESURR_SECOND, 0));
}

int CBasicData::getPet2RemainingSecondToResurrection() const
{
    return std::max(0, LOAD(SAVE_KEY::UD_PET2_RESURR_SECOND, 0));
}

void CBasicData::save()
{
    // The experience needed for the next level is not written, since `load` works it out from the
    // level.
    SAVE(SAVE_KEY::CD_LV, m_classLv);
    SAVE(SAVE_KEY::CD_EXP, m_classExp);
    const UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    SAVE(SAVE_KEY::UD_HP, hero ? hero->getHp() : NEW_GAME_HP);
    SAVE(SAVE_KEY::UD_MP, hero ? hero->getMp() : NEW_GAME_MP);
    SAVE(SAVE_KEY::UD_POS_WORLD_ID, m_scene ? m_scene->getNowWorldID() : 0);
    SAVE(SAVE_KEY::UD_POS_X, hero ? static_cast<int>(hero->getCoordPosition().x) : 0);
    SAVE(SAVE_KEY::UD_POS_Y, hero ? static_cast<int>(hero->getCoordPosition().y) : 0);
    // A hidden or absent pet has no live ratio to take, so the remembered one is written back and
    // survives the save.
    SAVE(SAVE_KEY::UD_PET1_HP_RATIO, petRatioToSave(m_scene ? m_scene->getPet1Unit() : nullptr, getPet1HpRatio()));
    SAVE(SAVE_KEY::UD_PET2_HP_RATIO, petRatioToSave(m_scene ? m_scene->getPet2Unit() : nullptr, getPet2HpRatio()));
    SAVE(SAVE_KEY::UD_PET1_RESURR_SECOND, m_scene ? m_scene->getRemainingSecondToResurrectionPet1() : 0);
    SAVE(SAVE_KEY::UD_PET2_RESURR_SECOND, m_scene ? m_scene->getRemainingSecondToResurrectionPet2() : 0);
}

void CBasicData::load()
{
    m_classLv = clampRead(SAVE_KEY::CD_LV, LOAD(SAVE_KEY::CD_LV, 1), 1, MAX_CLASS_LV);
    m_classExp = clampRead(SAVE_KEY::CD_EXP, LOAD(SAVE_KEY::CD_EXP, 0), 0, MOST);
    // Must stand between reading the level and `refreshClassExp`: with the initial 0 still in
    // place, the loop would grant a level for nothing.
    m_nextClassExp = getNextClassExpByClassLv(m_classLv);
    // Stored and held on the same 0 to 10000 scale, so there is no multiplication here, unlike in
    // the setter. A missing key means full health.
    m_pet1HpRatio = static_cast<float>(
        clampRead(SAVE_KEY::UD_PET1_HP_RATIO, LOAD(SAVE_KEY::UD_PET1_HP_RATIO, 10000), 0, 10000));
    m_pet2HpRatio = static_cast<float>(
        clampRead(SAVE_KEY::UD_PET2_HP_RATIO, LOAD(SAVE_KEY::UD_PET2_HP_RATIO, 10000), 0, 10000));
    // A save with level 2 and 260 experience pays 100 and then 150, and comes out as level 4 with
    // 10.
    refreshClassExp();
}
