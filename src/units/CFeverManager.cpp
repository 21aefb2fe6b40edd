/*
 * Stores the gauge as blows still missing and the fever as seconds left, and reads its state from
 * those two numbers. attacked lowers the first, useFever trades a zero for fever time, and update
 * spends that time. The fire skills form a separate weighted list.
 */
#include "units/CFeverManager.h"

#include "core/GameRandom.h"
#include "units/UnitSprite.h"

float CFeverManager::getAttackCountRatioToFever() const
{
    // Five blows left give 0, two left give 0.6.
    return static_cast<float>(ATTACKS_TO_FEVER - m_remainAtkCount) / static_cast<float>(ATTACKS_TO_FEVER);
}

bool CFeverManager::attacked()
{
    if (!m_enabled)
        return false;
    if (isFever())
        return true;
    // Stops at zero, so blows landed before useFever is called change nothing.
    if (m_remainAtkCount > 0)
        --m_remainAtkCount;
    return false;
}

bool CFeverManager::useFever()
{
    if (isFever() || m_remainAtkCount > 0)
        return false;
    m_remainTime = FEVER_SECONDS;
    m_remainAtkCount = ATTACKS_TO_FEVER;
    return true;
}

void CFeverManager::suspendFeverAndInitRemainAttack()
{
    m_remainTime = 0.f;
    m_remainAtkCount = ATTACKS_TO_FEVER;
}

void CFeverManager::update(float dt)
{
    if (!isFever())
        return;
    m_remainTime -= dt;
    if (m_remainTime <= 0.f) {
        m_remainTime = 0.f;
        m_remainAtkCount = ATTACKS_TO_FEVER;
    }
    if (m_owner)
        m_owner->updateFeverBarToParentScene();
}

void CFeverManager::setFeverFireSkill(const TMobSkillData& skill)
{
    if (skill.effect == NoEffect)
        return;
    // Weights 0.2 and 0.3 end at 0.2 and 0.5; a later draw of 0.35 picks the second, 0.7 picks
    // none.
    const float before = m_feverFireSkills.empty() ? 0.f : m_feverFireSkills.back().cumulativeWeight;
    m_feverFireSkills.push_back(
        {skill.effect, skill.everyNTurns, skill.probability, skill.feverWeight, before + skill.feverWeight});
}

EffectID CFeverManager::getFeverFireSkillsAppliedProb() const
{
    const double r = drawGameRandom();
    for (const TFeverFireSkill& skill : m_feverFireSkills) {
        if (static_cast<double>(skill.cumulativeWeight) > r)
            return skill.effect;
    }
    return NoEffect;
}
