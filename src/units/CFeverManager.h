#pragma once

class UnitSprite;

/// A unit's fever gauge: normal blows fill it, a full gauge starts a 60 s fever. Every unit
/// owns one by value; only the hero's stays enabled. Does not own its unit.
///
/// For now the gauge and the fever clock; starting a fever and the fever fire skills come
/// with the fever button.
class CFeverManager {
public:
    static constexpr int ATTACKS_TO_FEVER = 5;
    static constexpr float FEVER_SECONDS = 60.f;

    void init(UnitSprite* owner) { m_owner = owner; }
    void setEnable(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnable() const { return m_enabled; }
    [[nodiscard]] bool isFever() const { return m_remainTime > 0.f; }
    [[nodiscard]] bool isReadyFever() const { return m_remainAtkCount == 0; }
    [[nodiscard]] int getRemainAtkCount() const { return m_remainAtkCount; }
    /// 0 empty … 1 full.
    [[nodiscard]] float getAttackCountRatioToFever() const;
    [[nodiscard]] float getRemainTimeRatio() const { return m_remainTime / FEVER_SECONDS; }

    /// One normal blow of the owner: fills the gauge outside a fever; true during a fever,
    /// when a fever fire skill should be tried.
    bool attacked();
    /// Runs the fever clock down; the owner's fever bar follows it every frame of a fever.
    void update(float dt);

private:
    UnitSprite* m_owner = nullptr;
    bool m_enabled = true;
    int m_remainAtkCount = ATTACKS_TO_FEVER;
    float m_remainTime = 0.f;
};
