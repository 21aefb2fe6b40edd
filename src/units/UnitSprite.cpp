/*
 * Runs one unit on the map: its sprite and bars, commands, footprint, attack area, vitals and
 * death. A queued command is taken up by updateCommand, whose tick picks the frame that
 * updateImage draws. A blow enters through onAttacked, goes to decreaseHp for weakness and
 * defence, and ends in onDie when no HP is left. Effects are child nodes known by their tags, so
 * delays, invincibility and ticks are gathered by walking the children. The logical position is
 * kept apart from the drawn one, and setting it through setCoordPositionAndAutoSetZOrder also
 * refiles the unit in its occupancy index.
 */
#include "units/UnitSprite.h"

#include <algorithm>
#include <cmath>

#include "catalogs/CSkinManager.h"
#include "core/ZOrder.h"
#include "effects/CEffectDataManager.h"
#include "effects/IEffect.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"
#include "hud/RatioBarSprite.h"
#include "scene/ICallToScene.h"
#include "units/UnitOccupancyIndex.h"

namespace {
const char* const DEFAULT_SHEET = "Images/skins/tx_user_hold.png";
const char* const HP_BAR_BACKGROUND = "Images/lifeBarBg.png";
const char* const HP_BAR_RED = "Images/lifeBarBarRed.png";
const char* const HP_BAR_GREEN = "Images/lifeBarBarGreen.png";
const char* const HP_BAR_ORANGE = "Images/lifeBarBarOrange.png";
constexpr float MIDDLE_BOSS_HP_BAR_WIDTH = 1.4f;
const char* const SHADOW_IMAGE = "Images/Shadow.png";
const char* const CELL_MARKER_IMAGE = "Images/CellIndication.png";
const char* const RECOVERY_KEY = "recoverHpMp";

constexpr float TILE = 32.f;
constexpr eng::Color3B SUMMON_TINT{150, 150, 255};
constexpr eng::Color3B MIDDLE_BOSS_TINT{255, 150, 150};
constexpr eng::Color3B USER_TEAM_MARKER{0, 255, 0};
constexpr eng::Color3B MONSTER_TEAM_MARKER{255, 0, 0};

const eng::Rect FRAME_RECT(0.f, 0.f, UnitSprite::FRAME_SIZE, UnitSprite::FRAME_SIZE);

/// A skin's sheet, or the placeholder that stands in for one too small; null when missing.
eng::Texture2D* skinSheet(const std::string& path, const eng::Size& frameSize)
{
    return eng::TextureCache::getInstance().addSheet(path, frameSize, TSkinData::SHEET_COLUMNS,
                                                     TSkinData::SHEET_ROWS);
}

/// Shadow and cell marker: under the feet, behind the body.
eng::Sprite* addGroundMarker(eng::Node* unit, const char* image, uint8_t opacity)
{
    eng::Sprite* marker = eng::Sprite::create(image);
    if (!marker)
        return nullptr;
    marker->setAnchorPoint(eng::Vec2(0.5f, 0.75f));
    // On the 128-pixel frame the unit's own point lies at (64, 40), from its anchor of 0.5 and
    // 0.3125. The marker is pinned 8 pixels above that by a point three quarters up its image, so
    // most of it falls below.
    marker->setPosition(64.f, 48.f);
    marker->setOpacity(opacity);
    unit->addChild(marker, -1);
    return marker;
}
} // namespace

UnitSprite* UnitSprite::create(ICallToScene* scene)
{
    auto* unit = new UnitSprite();
    eng::Texture2D* sheet = skinSheet(DEFAULT_SHEET, FRAME_RECT.size);
    if (!sheet || !unit->initWithTexture(sheet, FRAME_RECT)) {
        // Static, so the warning is logged once however many units are created without the sheet.
        static bool reported = false;
        if (!reported) {
            eng::Log::warning(std::string("UnitSprite: '") + DEFAULT_SHEET +
                              "' is missing; units run as empty 128 x 128 sprites without pictures");
            reported = true;
        }
        unit->init();
        // The frame size is set by hand because there is no texture to supply it; the anchor is a
        // fraction of that size and would otherwise not fall on the feet.
        unit->setTextureRect(FRAME_RECT);
    }
    if (!unit->initOptions(scene)) {
        // The unit is not in the autorelease pool yet, so a failed one has to be deleted here;
        // after autorelease a parent node must take it before the pool lets go.
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

bool UnitSprite::initOptions(ICallToScene* scene)
{
    if (!scene) {
        eng::Log::error("UnitSprite::initOptions: a unit needs the game scene");
        return false;
    }
    m_scene = scene;
    m_feverManager.init(this);

    // The coord position sits low in the frame, where the feet are.
    setAnchorPoint(eng::Vec2(0.5f, 0.3125f));
    setSkinData(CSkinManager::getSkinData(static_cast<SkinID>(1)));

    m_hpBar = RatioBarSprite::create(HP_BAR_BACKGROUND, HP_BAR_RED, "");
    if (m_hpBar) {
        m_hpBar->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        m_hpBar->setPositionByGroundType(getGroundType());
        addChild(m_hpBar, 0, HP_BAR_TAG);
    }

    schedule([this](float dt) { recoverHpMp(dt); }, 1.0f, RECOVERY_KEY);

    m_shadow = addGroundMarker(this, SHADOW_IMAGE, 150);
    m_cellMarker = addGroundMarker(this, CELL_MARKER_IMAGE, 100);
    return true;
}

// --- identity and setup -------------------------------------------------------------------

void UnitSprite::setSkinData(const TSkinData* skin)
{
    m_skinData = skin;
    if (skin && m_hpBar)
        m_hpBar->setPositionYbySkinCharacterHeight(skin->characterHeight);
}

void UnitSprite::setMobData(const TMobData* data, const TStat* stat, bool isBoss, float middleBossRatio,
                            bool isSummon)
{
    if (!data)
        return;
    m_mobData = data;
    m_isBoss = isBoss;
    // A boss is never a middle boss as well, and a ratio of exactly 1 marks an ordinary monster.
    if (!isBoss && middleBossRatio != 1.f) {
        m_isMiddleBoss = true;
        m_middleBossRatio = middleBossRatio;
    }

    // A stat passed in replaces the level formula altogether. In the formula level 1 is the plain
    // base, and level 5 adds four per-level steps to it.
    TStat finalStat = stat ? *stat : data->baseStat + data->perLevelStat * (data->level - 1);
    if (m_isMiddleBoss) {
        setColor(MIDDLE_BOSS_TINT);
        finalStat *= m_middleBossRatio;
    }
    if (isBoss) {
        // The bonuses stack: a boss's vitality of 100 is doubled to 200 and then raised to 300,
        // while its other stats only double. The summon's reduction comes last and applies to the
        // result.
        finalStat *= 2;
        finalStat.vitality = static_cast<int>(static_cast<float>(finalStat.vitality) * 1.5f);
    }
    if (isSummon)
        finalStat *= 0.8f;

    // The stat is registered before the two fills, so HP and MP start at the maxima it gives.
    m_statManager.addStat(CStatManager::BASIC_STAT_TAG, finalStat);
    setHPtoMax();
    setMPtoMax();
    setSkinData(data->skin);
    if (m_hpBar)
        m_hpBar->setRatio(m_hp, getMaxHp());
    m_feverManager.setEnable(false);

    if (data->isBoss) {
        // Team and family have to be set before this point: the team decides here whether the bar
        // turns orange, and a later setFamilyTag would paint it green or red again.
        if (m_team != UserTeam && m_hpBar)
            m_hpBar->setBarTexture(HP_BAR_ORANGE);
    } else if (!m_isMiddleBoss) {
        setHpBarScaleY(0.6f);
    }
    // A middle boss keeps the full-height bar and draws it wider, so it reads apart from the
    // thin bars of ordinary monsters at a glance.
    if (m_isMiddleBoss && m_hpBar)
        m_hpBar->setScaleX(MIDDLE_BOSS_HP_BAR_WIDTH);
}

void UnitSprite::setTeam(UnitTeam team)
{
    m_team = team;
    if (!m_cellMarker)
        return;
    switch (team) {
    case UserTeam: m_cellMarker->setColor(USER_TEAM_MARKER); break;
    case MonsterTeam: m_cellMarker->setColor(MONSTER_TEAM_MARKER); break;
    default: m_cellMarker->setColor(eng::Color3B::WHITE); break;
    }
}

bool UnitSprite::isEnemy(UnitTeam other) const { return isEnemyTeam(m_team, other); }

void UnitSprite::setFamilyTag(int familyTag)
{
    m_familyTag = familyTag;
    updateHpBarColorByFamilyTag();
}

void UnitSprite::setSummoned(int summonerTag)
{
    m_summonerTag = summonerTag;
    // The sprite has one colour, so the last tint set wins; a summoner tag of 0 means none and
    // puts back plain white.
    setColor(summonerTag != 0 ? SUMMON_TINT : eng::Color3B::WHITE);
}

// --- AI state -----------------------------------------------------------------------------

AiType UnitSprite::getAiType() const
{
    // A behaviour set on the unit itself overrides the catalogue. AiByMobData defers to the
    // monster data, and a unit without such data gets AiNone.
    if (m_aiData.aiType != AiByMobData)
        return m_aiData.aiType;
    return m_mobData ? m_mobData->aiType : AiNone;
}

void UnitSprite::clearAiData()
{
    // With the attacker forgotten, the next damaging blow counts as a first hit again and turns
    // the family on whoever dealt it. The behaviour type is left as it was.
    m_aiData.attackerTag = 0;
    m_aiData.wanderCounter = 0;
    m_aiData.mainSkillCounter = 0;
    m_aiData.subSkillCounter = 0;
}

// --- commands and ticks -------------------------------------------------------------------

bool UnitSprite::setNextCommandData(TCommandData data)
{
    if (data == NoCommand)
        return false;
    // Only one command can wait, so a later call replaces it. The result says whether the unit is
    // holding at this moment, not whether the command was accepted.
    m_nextCommand = data;
    return m_nowCommand == Hold;
}

void UnitSprite::setForceCommandData(TCommandData data)
{
    m_nowCommand = data;
    m_nextCommand = TCommandData(NoCommand, 0);
    // Takes effect at once, even in the middle of an attack. The tick stands at 0 until
    // updateCommand raises it, and updateImage draws frame m_tick - 1, so updateCommand has to run
    // first.
    m_tick = 0;
}

bool UnitSprite::updateCommand()
{
    // An attack always plays its four frames; a dying unit never takes another command.
    const bool keep = (m_nowCommand == Attack && m_tick <= 3) || m_nowCommand == Die || m_nowCommand == m_nextCommand;
    if (!keep) {
        m_nowCommand = m_nextCommand;
        m_tick = 0;
    }
    // After the increment the tick runs from 1 to 4: a kept command at 4 drops to 0 here and goes
    // on with 1. An attack at tick 3 is still kept and moves to 4, so the next command can replace
    // it only on the call after that.
    if (m_tick > 3)
        m_tick = 0;
    ++m_tick;
    // True only when the waiting command differs from the running one and was taken up; the same
    // command queued again carries on without restarting its frames.
    return !keep;
}

void UnitSprite::setDirection(Direction direction)
{
    // Values outside West to North are ignored, so the last valid facing stays in use for drawing
    // and short attacks.
    if (direction >= West && direction <= North)
        m_direction = direction;
}

eng::Vec2 UnitSprite::getNextDeltaPositionByDirection(Direction direction)
{
    // The leading :: picks the free function of the same name; without it this method would call
    // itself without end.
    return ::getNextDeltaPositionByDirection(direction);
}

void UnitSprite::updateImage()
{
    if (!m_skinData)
        return;
    // Skins have no dying sheet; a dying unit keeps standing on its hold sheet.
    const Command sheet = m_nowCommand == Die ? Hold : m_nowCommand.command;
    // If the sheet cannot be loaded the unit keeps its present texture, and only the frame
    // rectangle below moves on.
    if (eng::Texture2D* texture = skinSheet(m_skinData->getPngFileName(sheet), m_skinData->characterSize))
        setTexture(texture);
    setTextureRect(m_skinData->getRect(m_direction, m_tick - 1));
}

// --- timing -------------------------------------------------------------------------------

float UnitSprite::getAttackDelay()
{
    float delay = m_skinData ? m_skinData->attackDelay : 0.f;
    for (IEffect* effect : getAttachedEffects())
        delay += effect->getAttackDelay();
    return std::clamp(delay, MIN_ATTACK_DELAY, MAX_ATTACK_DELAY);
}

float UnitSprite::getMoveDelay()
{
    float delay = m_skinData ? m_skinData->moveDelay : 0.f;
    for (IEffect* effect : getAttachedEffects())
        delay += effect->getMoveDelay();
    // The clamp works on the total, so no pile of effects can push the delay out of range. A skin
    // delay of 0.3 with -0.25 from effects comes to 0.05 and is raised to 0.1.
    return std::clamp(delay, 0.1f, 2.0f);
}

std::vector<IEffect*> UnitSprite::getAttachedEffects() const
{
    std::vector<IEffect*> effects;
    for (eng::Node* child : getChildren()) {
        // The HP bar, shadow and marker are children too, so the tag sorts out the effects, and
        // the cast drops tagged children that are not an IEffect. The list holds bare pointers,
        // good only while those children stay attached.
        if (!CEffectDataManager::isEffectTag(child->getTag()))
            continue;
        if (auto* effect = dynamic_cast<IEffect*>(child))
            effects.push_back(effect);
    }
    return effects;
}

// --- position and footprint ---------------------------------------------------------------

void UnitSprite::setCoordPositionAndAutoSetZOrder(const eng::Vec2& position)
{
    // Read before the position changes: the index needs the old rectangle to find the cells the
    // unit is leaving.
    const eng::Rect before = getGroundRect();
    m_coordPosition = position;
    setLocalZOrder(ZORDER_BY_POSITION_Y(position.y));
    // A unit that is not filed yet has no index to report to, as when UnitSet::add places it
    // before filing it.
    if (m_occupancyIndex)
        m_occupancyIndex->onUnitMoved(this, before);
}

void UnitSprite::placeAt(const eng::Vec2& point)
{
    // Asked before the stop below, after which the action could no longer be found.
    const bool stepping = getActionByTag(MOVE_TICK_ACTION_TAG) != nullptr;
    // The step's glide carries its tick callback too; the hold tick below replaces both.
    stopActionByTag(MOVE_TICK_ACTION_TAG);
    setPosition(point);
    setCoordPositionAndAutoSetZOrder(point);
    // A unit that was not in mid-step still has its own command and tick, so neither is disturbed.
    if (!stepping)
        return;
    setForceCommandData(TCommandData(Hold, 0));
    m_scene->commandToUnit(this, TCommandData(Hold, 0), false);
}

std::vector<eng::Vec2> UnitSprite::makeGroundVector(const eng::Vec2& point, const GroundType& ground)
{
    std::vector<eng::Vec2> points;
    makeGroundVector(point, ground, points);
    return points;
}

void UnitSprite::makeGroundVector(const eng::Vec2& point, const GroundType& ground, std::vector<eng::Vec2>& points)
{
    // The given point is the tile with the smallest x and y: (64, 64) also yields (96, 64), (64,
    // 96) and (96, 96). Both branches replace whatever the vector held.
    if (ground == Ground2x2)
        points.assign({point, point + eng::Vec2(TILE, 0.f), point + eng::Vec2(0.f, TILE), point + eng::Vec2(TILE, TILE)});
    else
        points.assign({point});
}

std::vector<eng::Vec2> UnitSprite::getGroundPositions() const { return makeGroundVector(m_coordPosition, Ground1x1); }

void UnitSprite::addGroundVector(std::vector<eng::Vec2>& points, const eng::Vec2& offset)
{
    for (eng::Vec2& point : points)
        point += offset;
}

std::vector<eng::Vec2> UnitSprite::addNewGroundVector(const std::vector<eng::Vec2>& points, const eng::Vec2& offset)
{
    std::vector<eng::Vec2> moved = points;
    addGroundVector(moved, offset);
    return moved;
}

eng::Rect UnitSprite::getGroundRect() const
{
    // One tile centred on the coord position, not on the drawn one. Blocking, blows and the
    // occupancy index all rely on this same rectangle, so a change here affects them together.
    return {m_coordPosition.x - TILE * 0.5f, m_coordPosition.y - TILE * 0.5f, TILE, TILE};
}

eng::Rect UnitSprite::getViewRect() const
{
    // Without monster data the side is 0 and the view shrinks to the unit's own point.
    const float side = m_mobData ? m_mobData->viewSize : 0.f;
    return {m_coordPosition.x - side * 0.5f, m_coordPosition.y - side * 0.5f, side, side};
}

// --- skin and monster queries -------------------------------------------------------------

AttackType UnitSprite::getAttackType() const { return m_skinData ? m_skinData->attackType : ShortAttack; }

int UnitSprite::getAttackRange() const { return m_skinData ? m_skinData->range : 0; }

EffectID UnitSprite::getArrowEffectID() const { return m_skinData ? m_skinData->arrow : NoEffect; }

float UnitSprite::getCharacterHeight() const { return m_skinData ? m_skinData->characterHeight : 0.f; }

bool UnitSprite::isUndeadType() const { return m_skinData && m_skinData->undead; }

TMobSkillData UnitSprite::getMobMainSkillData() const { return m_mobData ? m_mobData->mainSkill : TMobSkillData::ZERO; }

TMobSkillData UnitSprite::getMobSubSkillData() const { return m_mobData ? m_mobData->subSkill : TMobSkillData::ZERO; }

// --- vitals -------------------------------------------------------------------------------

void UnitSprite::setHP(int hp) { m_hp = std::min(hp, getMaxHp()); }

// Like setHP, this caps only the upper end; decreaseHp and decreaseMp are what keep the values
// from falling below 0.
void UnitSprite::setMP(int mp) { m_mp = std::min(mp, getMaxMp()); }

void UnitSprite::setHpByRatio(float ratio)
{
    ratio = std::clamp(ratio, 0.f, 1.f);
    int hp = static_cast<int>(static_cast<float>(getMaxHp()) * ratio);
    // Any ratio above 0 gives at least 10 HP: half of a maximum of 12 is 6 and becomes 10. With a
    // maximum of 8, setHP cuts the 10 back to 8.
    if (ratio > 0.f && hp <= 9)
        hp = 10;
    setHP(hp);
}

namespace {
float ratioOf(int now, int max) { return max == 0 ? 0.f : static_cast<float>(now) / static_cast<float>(max); }
} // namespace

float UnitSprite::getHpRatio() const { return ratioOf(m_hp, getMaxHp()); }

float UnitSprite::getMpRatio() const { return ratioOf(m_mp, getMaxMp()); }

void UnitSprite::increaseHp(int amount)
{
    const int before = m_hp;
    setHP(m_hp + amount);
    // At full HP nothing changes, so the recovery that runs every second does not redraw the bars
    // for nothing.
    if (m_hp != before)
        updateHpBar();
}

void UnitSprite::increaseMp(int amount)
{
    const int before = m_mp;
    setMP(m_mp + amount);
    if (m_mp != before)
        updateFrontUiMpBarIfNeed();
}

void UnitSprite::decreaseMp(int amount)
{
    // Spending more MP than is left stops at 0 and reports nothing, so a caller that needs the
    // full price must check it beforehand.
    m_mp = std::max(0, m_mp - amount);
    m_scene->updateMpBarUser();
}

void UnitSprite::recoverHpMp(float /*dt*/)
{
    // The timer keeps running on a dead unit that is still in the scene; without this test it
    // would give the unit HP back.
    if (!isAlive())
        return;
    increaseHp(m_statManager.getRecoverHP());
    increaseMp(m_statManager.getRecoverMP());
}

// --- HP bar and markers -------------------------------------------------------------------

void UnitSprite::updateHpBar()
{
    if (m_hpBar)
        m_hpBar->setRatio(m_hp, getMaxHp());
    updateFrontUiHpBarIfNeed();
}

void UnitSprite::updateFrontUiHpBarIfNeed()
{
    // Only the hero and the two pets have an HP bar in the interface; other units show just the
    // one they carry.
    switch (getTag()) {
    case USER_TAG: m_scene->updateHpBarUser(); break;
    case PET1_TAG: m_scene->updateHpBarPet1(); break;
    case PET2_TAG: m_scene->updateHpBarPet2(); break;
    default: break;
    }
}

void UnitSprite::updateFrontUiMpBarIfNeed()
{
    if (getTag() == USER_TAG)
        m_scene->updateMpBarUser();
}

void UnitSprite::updateHpBarColorByFamilyTag()
{
    if (m_hpBar)
        m_hpBar->setBarTexture(m_familyTag == USER_FAMILY_TAG ? HP_BAR_GREEN : HP_BAR_RED);
}

void UnitSprite::setHpBarScaleY(float scale)
{
    if (m_hpBar)
        m_hpBar->setScaleY(scale);
}

void UnitSprite::setVisibleHpBar(bool visible)
{
    if (m_hpBar)
        m_hpBar->setVisible(visible);
}

void UnitSprite::setVisibleCellIndication(bool visible)
{
    if (m_cellMarker)
        m_cellMarker->setVisible(visible);
}

void UnitSprite::setVisibleShadow(bool visible)
{
    if (m_shadow)
        m_shadow->setVisible(visible);
}

// --- combat -------------------------------------------------------------------------------

eng::Rect UnitSprite::getAttackRect(Direction direction)
{
    const eng::Vec2& at = m_coordPosition;
    if (isAttackTypeLong()) {
        // Range 3 facing West from (200, 100) gives a reach of 96 and an origin of (104, 100). The
        // result covers x from 89 to 183 and y from 85 to 115, ending just short of the unit's own
        // tile, which begins at 184.
        const float reach = static_cast<float>(getAttackRange()) * TILE;
        eng::Vec2 origin = at;
        eng::Size size;
        switch (direction) {
        case West: origin = at - eng::Vec2(reach, 0.f); size = {reach, TILE}; break;
        case East: origin = at + eng::Vec2(TILE, 0.f); size = {reach, TILE}; break;
        case South: origin = at - eng::Vec2(0.f, reach); size = {TILE, reach}; break;
        case North: origin = at + eng::Vec2(0.f, TILE); size = {TILE, reach}; break;
        default: break;
        }
        // The strip of range tiles beside the unit, each side pulled in by one pixel.
        return {origin.x - 15.f, origin.y - 15.f, size.width - 2.f, size.height - 2.f};
    }
    // A short attack covers a square around the point one step ahead, using the current facing
    // when no direction is given. A range of 2 makes a side of 64, pulled in to 62, so it reaches
    // 31 pixels each way from that centre.
    const Direction facing = direction == NoDirection ? m_direction : direction;
    const eng::Vec2 centre = at + getNextDeltaPositionByDirection(facing);
    const int side = static_cast<int>(static_cast<float>(getShortAttackRange()) * TILE);
    const int half = side / 2;
    return {centre.x - static_cast<float>(half) + 1.f, centre.y - static_cast<float>(half) + 1.f,
            static_cast<float>(side - 2), static_cast<float>(side - 2)};
}

// The hero's square is two tiles wider than his skin's range; as it grows around its centre, that
// adds one tile on each side.
int UnitSprite::getShortAttackRange() const { return getAttackRange() + (getTag() == USER_TAG ? 2 : 0); }

int UnitSprite::onAttacked(IAttackable* attacker, const eng::Rect& rect, bool& firstHit)
{
    // Every refusal returns 0, which UnitSet::onAttack takes as no hit. The caller's firstHit is
    // left untouched in that case, so it has to come in as false.
    if (!attacker || !isAlive() || !isEnemy(attacker->getTeam()))
        return 0;
    if (attacker == static_cast<IAttackable*>(this))
        return 0;
    if (attacker->isTargetingUndeadOnly() && !isUndeadType())
        return 0;
    if (isInvincibility() || !getGroundRect().intersectsRect(rect))
        return 0;
    const int dealt = decreaseHp(attacker->getDamage(), attacker->getAttribute(), true);
    if (dealt <= 0)
        return 0;
    // decreaseHp may already have run onDie, so the sound, the number and the attacker's tag below
    // also follow a killing blow.
    playSoundOfHitted();
    m_scene->displayDamage(this, dealt);
    // Reached only after real damage, so a blow swallowed by defence neither marks the attacker
    // nor rouses the family. The first attacker stays noted, whoever strikes later, until the tag
    // is cleared.
    firstHit = m_aiData.attackerTag == 0;
    if (firstHit)
        m_aiData.attackerTag = attacker->getUnitTag();
    if (getTag() == USER_TAG)
        m_scene->clearCombo();
    return dealt;
}

int UnitSprite::decreaseHp(int damage, Attribute attribute, bool applyDefence)
{
    if (!isAlive())
        return 0;
    // Weakness counts before defence: 100 damage becomes 130, and a defence of 30 leaves 100. The
    // other order would give 91.
    if (attribute != NoAttribute && getAttribute() == getWeakAttribute(attribute))
        damage = static_cast<int>(static_cast<float>(damage) * 1.3f);
    if (applyDefence)
        damage -= m_statManager.getFinalStat().defence;
    if (damage <= 0)
        return 0;
    m_hp = std::max(0, m_hp - damage);
    updateHpBar();
    if (!isAlive())
        onDie();
    // The full computed damage is returned, even beyond the HP that was left: 50 dealt to a unit
    // with 20 HP returns 50, and the attacker's total grows by that much.
    return damage;
}

void UnitSprite::onAbsorbHp(int totalDamage)
{
    // The percentage is used as a fraction and the result is cut to a whole number: 0.1 of 55
    // heals 5, while 0.1 of 9 heals nothing and shows no effect.
    const int healed = static_cast<int>(static_cast<float>(totalDamage) * m_statManager.getAbsorptionHpPercent());
    if (healed <= 0)
        return;
    CEffectDataManager::addEffect(this, AbsorbHp, nullptr);
    increaseHp(healed);
}

void UnitSprite::onBurningDamage(int amount)
{
    if (!isAlive())
        return;
    // Burning does not pass through onAttacked: no attacker is noted, the family is not roused,
    // and defence takes nothing off.
    decreaseHp(amount, Fire, false);
    playSoundOfHitted();
    m_scene->displayDamage(this, amount);
    CEffectDataManager::addEffect(this, HitFire, nullptr);
}

bool UnitSprite::isInvincibility()
{
    const std::vector<IEffect*> effects = getAttachedEffects();
    return std::any_of(effects.begin(), effects.end(), [](IEffect* effect) { return effect->isInvincibility(); });
}

void UnitSprite::playSoundOfAttack()
{
    if (m_skinData)
        playSkinSound(m_skinData->attackSound);
}

void UnitSprite::playSoundOfHitted()
{
    if (m_skinData)
        playSkinSound(m_skinData->hitSound);
}

void UnitSprite::playSoundOfDead()
{
    if (m_skinData)
        playSkinSound(m_skinData->deathSound);
}

void UnitSprite::playSkinSound(const std::string& path)
{
    if (path.empty() || !m_scene->isSoundablePosition(m_coordPosition))
        return;
    eng::AudioEngine::getShared()->playEffect(path, false, 1.f, 0.f, 1.f);
}

// --- fever --------------------------------------------------------------------------------

void UnitSprite::getFeverInfoForUI(bool& isFever, int& remainAtkCount, float& remainTimeRatio) const
{
    isFever = m_feverManager.isFever();
    remainAtkCount = m_feverManager.getRemainAtkCount();
    remainTimeRatio = m_feverManager.getRemainTimeRatio();
}

void UnitSprite::updateFeverBarToParentScene() { m_scene->updateFeverBar(); }

bool UnitSprite::useFever()
{
    if (!m_feverManager.useFever())
        return false;
    // Added only once the manager has granted the fever, so a refused request puts no effect on
    // the unit.
    CEffectDataManager::addEffect(this, Fever, nullptr);
    return true;
}

void UnitSprite::suspendFever()
{
    m_feverManager.suspendFeverAndInitRemainAttack();
    m_scene->updateFeverBar();
}

// --- death and removal --------------------------------------------------------------------

void UnitSprite::onDie()
{
    setVisibleHpBar(false);
    setVisibleShadow(false);
    setVisibleCellIndication(false);
    // The effects are still attached while the scene handles the death and are stripped
    // afterwards. The scene may remove the unit during this call, so the object has to outlive it
    // for the steps that follow here and in onAttacked.
    m_scene->dieUnit(this);
    removeBufAll();
}

void UnitSprite::removeBufAll()
{
    // Children can be removed during this walk because forEachChild goes over a retained copy of
    // the list.
    forEachChild([](eng::Node* child) {
        if (CEffectDataManager::isEffectTag(child->getTag()))
            child->removeFromParent(true);
    });
}

void UnitSprite::fadeOutWhileDead(float seconds)
{
    eng::Action* fade = eng::FadeOut::create(seconds);
    // The tag lets showAgainAfterDeath find this fade; left running, it would go on dimming a
    // revived unit.
    fade->setTag(DEAD_FADE_ACTION_TAG);
    runAction(fade);
}

void UnitSprite::showAgainAfterDeath()
{
    stopActionByTag(DEAD_FADE_ACTION_TAG);
    // The fade may have stopped at any opacity down to 0, so full opacity is put back explicitly.
    setOpacity(255);
    setVisible(true);
}

void UnitSprite::removeSelf(bool animated)
{
    if (!animated) {
        // The registry and callers up the stack may still hold this pointer during the frame;
        // the pool's reference keeps the object until the frame ends.
        retain();
        autorelease();
        removeFromParent(true);
        return;
    }
    // A unit taken away alive is marked dead and has its actions stopped, a step's glide and tick
    // included, before it fades. One that is already dead goes straight to the fade.
    if (isAlive()) {
        setDie();
        stopAllActions();
        CEffectDataManager::addEffect(this, Teleport, nullptr);
    }
    // The node leaves the graph when the one-second fade ends. UnitSet::remove has dropped it from
    // list and index by then, so nothing there points to it once it is gone.
    runAction(eng::Sequence::create(eng::FadeOut::create(1.0f), eng::RemoveSelf::create()));
}

bool UnitSprite::updateTick(float dt)
{
    m_feverManager.update(dt);
    // An effect's tick may remove effects; the retained copy of the list keeps that safe.
    forEachChild([dt](eng::Node* child) {
        if (!CEffectDataManager::isEffectTag(child->getTag()))
            return;
        // Effects that do not implement ITickUpdatable are passed over.
        if (auto* effect = dynamic_cast<ITickUpdatable*>(child))
            effect->updateTick(dt);
    });
    return true;
}
