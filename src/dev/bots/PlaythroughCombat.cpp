#include "dev/bots/PlaythroughCombat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogs/TSkinData.h"
#include "effects/AttributeAdditionalEffect.h"
#include "effects/AttributeAttackedEffect.h"
#include "effects/CEffectDataManager.h"
#include "effects/EffectRules.h"
#include "effects/FeverEffect.h"
#include "effects/FeverFire1Effect.h"
#include "effects/FeverFire2Effect.h"
#include "units/UnitSprite.h"

namespace {

/// An attack is four ticks of the attack delay.
constexpr float TICKS_PER_BLOW = 4.f;
/// The farthest an arrow is trusted to fly, tiles.
constexpr int ARROW_REACH_TILES = 5;
/// The share of its HP the hero is willing to spend on an ordinary fight.
constexpr float HP_TO_SPEND = 0.7f;
/// A boss walks as fast as the hero and cannot be left: keep this share of HP in hand.
constexpr float BOSS_HP_TO_KEEP = 0.35f;
/// The forecast steps and its horizon; a fight longer than that is not one to pick.
constexpr float STEP_SECONDS = 0.5f;
constexpr float HORIZON_SECONDS = 300.f;
/// Monsters cast skills the forecast does not follow one by one; their blows count this much more.
constexpr float MONSTER_SKILL_ALLOWANCE = 1.25f;
/// An archer backing away from a slower melee monster is caught this share of the time.
constexpr float KITED_EXPOSURE = 0.15f;
/// A burning burns on every fourth of its forty ticks.
constexpr float BURNS_PER_BURNING = 10.f;

/// One step in `direction`, in tiles.
RouteTile stepOf(Direction direction)
{
    const eng::Vec2 delta = UnitSprite::getNextDeltaPositionByDirection(direction);
    return RouteTile::of(delta + eng::Vec2(16.f, 16.f));
}

/// What one hit of `damage` and `attribute` takes from `target`: the weakness bonus, then defence.
float hitOn(UnitSprite& target, int damage, Attribute attribute)
{
    if (attribute != NoAttribute && target.getAttribute() == getWeakAttribute(attribute))
        damage = int(float(damage) * 1.3f);
    return float(std::max(0, damage - target.getStatManager().getFinalStat().defence));
}

float blowsPerSecond(float attackDelay)
{
    return 1.f / (TICKS_PER_BLOW *
                  std::clamp(attackDelay, UnitSprite::MIN_ATTACK_DELAY, UnitSprite::MAX_ATTACK_DELAY));
}

/// The attack delay of `unit`'s own looks, without the fever aura or ailments it wears now.
float ownAttackDelay(UnitSprite& unit)
{
    return unit.getSkinData() ? unit.getSkinData()->attackDelay : unit.getAttackDelay();
}

float lifeOf(EffectID ailment)
{
    const TEffectData* data = CEffectDataManager::getEffectData(ailment);
    return data ? data->interval * float(data->life) : 0.f;
}

/// The chance that an ailment lasting `life` seconds is on, when it lands `perSecond` times a second.
float uptime(float perSecond, float life)
{
    return 1.f - std::exp(-perSecond * life);
}

/// What the hero's fever skills add to each blow against one monster.
struct FeverSkills {
    float damagePerBlow = 0.f;
    float mpPerBlow = 0.f;
    float chillsPerBlow = 0.f;
    float burnsPerBlow = 0.f;
    float burnDamage = 0.f; ///< one burn, on average over the burns
};

FeverSkills feverSkillsOf(UnitSprite& hero, UnitSprite& monster)
{
    FeverSkills skills;
    const TStat stat = hero.getStatManager().getFinalStat();
    float burnWeight = 0.f;
    for (const CFeverManager::TFeverFireSkill& skill : hero.getFeverManager().getFeverFireSkills()) {
        const TEffectData* data = CEffectDataManager::getEffectData(skill.effect);
        if (!data)
            continue;
        // Bursts hit with the element × 5; beams and the rest at least with × 1.75 (one arrow).
        const bool burst = skill.effect >= FeverFire1 && skill.effect <= FeverFire1BigWind;
        const int damage = burst ? damageFromStat(stat, data->attribute, FeverFire1Effect::ELEMENT_FACTOR,
                                                  FeverFire1Effect::STRENGTH_FACTOR)
                                 : damageFromStat(stat, data->attribute, FeverFire2Effect::ELEMENT_FACTOR,
                                                  FeverFire2Effect::STRENGTH_FACTOR);
        const float dealt = hitOn(monster, damage, data->attribute);
        skills.damagePerBlow += skill.weight * dealt;
        skills.mpPerBlow += skill.weight * float(data->requireMp);
        if (data->attribute == Water)
            skills.chillsPerBlow += skill.weight * float(AttributeAttackedEffect::CHILL_CHANCE);
        if (data->attribute == Fire && dealt > 0.f) {
            skills.burnsPerBlow += skill.weight * float(AttributeAttackedEffect::BURNING_CHANCE);
            skills.burnDamage += skill.weight * float(AttributeAdditionalEffect::burningDamageOf(damage));
            burnWeight += skill.weight;
        }
    }
    if (burnWeight > 0.f)
        skills.burnDamage /= burnWeight;
    return skills;
}

} // namespace

namespace PlaythroughCombat {

bool canHit(UnitSprite& hero, Direction facing, const RouteTile& offset)
{
    const RouteTile ahead = stepOf(facing);
    if (hero.isAttackTypeLong()) {
        const int along = ahead.x ? offset.x * ahead.x : offset.y * ahead.y;
        const int across = ahead.x ? offset.y : offset.x;
        return across == 0 && along >= 1 && along <= ARROW_REACH_TILES;
    }
    const int half = hero.getShortAttackRange() / 2;
    return std::abs(offset.x - ahead.x) <= half && std::abs(offset.y - ahead.y) <= half;
}

/// The share of the time an archer shoots while keeping a slower melee monster away: the rest
/// he steps back. 1 when the monster keeps up or shoots too, or the hero strikes in melee.
float shootingShare(UnitSprite& hero, UnitSprite& monster)
{
    const float heroStep = hero.getSkinData() ? hero.getSkinData()->moveDelay : 0.f;
    const float monsterStep = monster.getSkinData() ? monster.getSkinData()->moveDelay : 0.f;
    if (!hero.isAttackTypeLong() || monster.isAttackTypeLong() || monsterStep <= heroStep)
        return 1.f;
    return 1.f - heroStep / monsterStep;
}

Forecast forecast(UnitSprite& hero, UnitSprite& monster, const Support& support)
{
    const float blow = hitOn(monster, hero.getDamage(), hero.getAttribute());
    const float heroDelay = ownAttackDelay(hero);
    const float shooting = shootingShare(hero, monster);
    const float exposure = shooting < 1.f ? KITED_EXPOSURE : 1.f;
    const float normalPace = blowsPerSecond(heroDelay) * shooting;
    const float feverPace = blowsPerSecond(heroDelay + FeverEffect::ATTACK_DELAY_CHANGE) * shooting;
    const FeverSkills skills = feverSkillsOf(hero, monster);
    const float burnLife = lifeOf(Burning);
    const float chillLife = lifeOf(Chill);

    struct Pet {
        float damage;
        float hp;
    };
    std::vector<Pet> pets;
    for (UnitSprite* pet : support.pets)
        pets.push_back(
            {hitOn(monster, pet->getDamage(), pet->getAttribute()) * blowsPerSecond(pet->getAttackDelay()),
             float(pet->getHp())});

    const float monsterBlow =
        hitOn(hero, monster.getDamage(), monster.getAttribute()) * MONSTER_SKILL_ALLOWANCE;
    float escortDamage = 0.f;
    float escortHp = 0.f;
    for (UnitSprite* guard : support.escort) {
        escortDamage += hitOn(hero, guard->getDamage(), guard->getAttribute()) * MONSTER_SKILL_ALLOWANCE *
                        blowsPerSecond(guard->getAttackDelay());
        escortHp += float(guard->getHp());
    }
    const float monsterDelay = ownAttackDelay(monster);
    const float monsterPace = blowsPerSecond(monsterDelay);
    const float chilledPace = blowsPerSecond(monsterDelay + AttributeAdditionalEffect::CHILL_SLOWDOWN);
    const float monsterRecovery = float(monster.getStatManager().getRecoverHP());
    const float heroRecovery = float(hero.getStatManager().getRecoverHP());
    const float absorb = hero.getStatManager().getAbsorptionHpPercent();
    const float heroMaxHp = float(std::max(1, hero.getMaxHp()));

    float heroHp = float(hero.getHp());
    float heroMp = float(hero.getMp());
    float monsterHp = float(monster.getHp());
    float dealtTotal = 0.f;
    float takenTotal = 0.f;
    Forecast result;
    for (float t = 0.f; t < HORIZON_SECONDS; t += STEP_SECONDS) {
        const bool fever = t < support.feverSeconds;
        float dealt = blow * (fever ? feverPace : normalPace);
        for (const Pet& pet : pets)
            dealt += pet.hp > 0.f ? pet.damage : 0.f;
        float chilled = 0.f;
        if (fever && skills.mpPerBlow > 0.f) {
            // Skills are cast while MP lasts; MP comes back at its recovery rate.
            const float wanted = skills.mpPerBlow * feverPace * STEP_SECONDS;
            const float paid = std::min(1.f, heroMp / wanted);
            heroMp =
                std::max(0.f, heroMp - wanted) + float(hero.getStatManager().getRecoverMP()) * STEP_SECONDS;
            const float casts = paid * feverPace;
            dealt += skills.damagePerBlow * casts;
            dealt += uptime(skills.burnsPerBlow * casts, burnLife) * skills.burnDamage * BURNS_PER_BURNING /
                     std::max(1.f, burnLife);
            chilled = uptime(skills.chillsPerBlow * casts, chillLife);
        }
        const float blows = monsterBlow * (chilled * chilledPace + (1.f - chilled) * monsterPace);
        const auto tank = std::find_if(pets.begin(), pets.end(), [](const Pet& pet) { return pet.hp > 0.f; });
        const bool petTakes = support.petsTakeTheBlows && tank != pets.end();
        if (petTakes)
            tank->hp -= blows * STEP_SECONDS;
        dealt *= support.dealtFactor;
        const float taken = ((petTakes ? 0.f : blows * exposure) + (escortHp > 0.f ? escortDamage : 0.f)) *
                            support.takenFactor;
        if (escortHp > 0.f)
            escortHp -= dealt * STEP_SECONDS; // the boss meanwhile recovers
        else
            monsterHp -= dealt * STEP_SECONDS;
        if (monsterHp > 0.f)
            monsterHp = std::min(float(monster.getMaxHp()), monsterHp + monsterRecovery * STEP_SECONDS);
        heroHp += (heroRecovery + absorb * blow * (fever ? feverPace : normalPace) - taken) * STEP_SECONDS;
        heroHp = std::min(heroHp, heroMaxHp);
        dealtTotal += dealt * STEP_SECONDS;
        takenTotal += taken * STEP_SECONDS;
        result.seconds = t + STEP_SECONDS;
        if (monsterHp <= 0.f || heroHp <= 0.f)
            break;
    }
    result.heroWins = monsterHp <= 0.f && heroHp > 0.f;
    result.heroHpLeft = std::max(0.f, heroHp) / heroMaxHp;
    result.heroDamagePerSecond = dealtTotal / result.seconds;
    result.monsterDamagePerSecond = takenTotal / result.seconds;
    return result;
}

bool isBeatable(UnitSprite& hero, UnitSprite& monster, const Support& support)
{
    const Forecast outcome = forecast(hero, monster, support);
    if (monster.isBoss())
        return outcome.heroWins && outcome.heroHpLeft >= BOSS_HP_TO_KEEP;
    const float now = hero.getHpRatio();
    return outcome.heroWins && now - outcome.heroHpLeft < HP_TO_SPEND * now;
}

} // namespace PlaythroughCombat
