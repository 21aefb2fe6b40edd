#pragma once
#include <vector>

#include "catalogs/TMobData.h"
#include "effects/TEffectData.h"

class UnitSprite;

/// A unit's fever gauge: normal blows fill it, a full gauge starts a 60 s fever during which
/// every blow may cast one of the worn totems' skills (the fever fires). Every unit owns one by
/// value; only the hero's stays enabled. Does not own its unit.
class CFeverManager {
public:
    static constexpr int ATTACKS_TO_FEVER = 5;
    static constexpr float FEVER_SECONDS = 60.f;

    /// One fever fire: a skill and where its weight ends on the line of cumulative weights.
    struct TFeverFireSkill {
        EffectID effect = NoEffect;
        int everyN = 0;
        float probability = 0.f;
        float weight = 0.f;
        float cumulativeWeight = 0.f;
    };

    void init(UnitSprite* owner) { m_owner = owner; }
    void setEnable(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isFever() const { return m_remainTime > 0.f; }
    [[nodiscard]] bool isReadyFever() const { return m_remainAtkCount == 0; }
    [[nodiscard]] int getRemainAtkCount() const { return m_remainAtkCount; }
    /// 0 empty … 1 full.
    [[nodiscard]] float getAttackCountRatioToFever() const;
    [[nodiscard]] float getRemainTimeRatio() const { return m_remainTime / FEVER_SECONDS; }

    /// One normal blow of the owner: fills the gauge outside a fever; true during a fever,
    /// when a fever fire skill should be tried.
    bool attacked();
    void initRemainAttackToFever() { m_remainAtkCount = ATTACKS_TO_FEVER; }
    /// Starts a fever from a full gauge, which empties for the next one; false otherwise.
    bool useFever();
    /// Ends a fever at once (the owner died) and empties the gauge.
    void suspendFeverAndInitRemainAttack();
    /// Runs the fever clock down; the owner's fever bar follows it every frame of a fever.
    void update(float dt);

    void clearFeverFireSkill() { m_feverFireSkills.clear(); }
    /// Appends a skill with its fever weight; NoEffect is not added.
    void setFeverFireSkill(const TMobSkillData& skill);
    /// The first skill whose cumulative weight exceeds a uniform draw; NoEffect past them all.
    [[nodiscard]] EffectID getFeverFireSkillsAppliedProb() const;
    [[nodiscard]] const std::vector<TFeverFireSkill>& getFeverFireSkills() const { return m_feverFireSkills; }

private:
    UnitSprite* m_owner = nullptr;
    bool m_enabled = true;
    int m_remainAtkCount = ATTACKS_TO_FEVER;
    float m_remainTime = 0.f;
    std::vector<TFeverFireSkill> m_feverFireSkills;
};
