#pragma once
#include "engine/base/Types.h"
#include "playerdata/ISavable.h"
#include "playerdata/TGiveExp.h"
#include "world/TWorldData.h"

class ICallToScene;

/// The hero's class level and experience, the pets' remembered HP, and the vitals and pet
/// countdowns that a save keeps. Lives in the user data manager; does not own the scene.
class CBasicData : public ISavable {
public:
    static constexpr int MAX_CLASS_LV = 100;

    void init(ICallToScene* scene) { m_scene = scene; }

    [[nodiscard]] int getClassLv() const { return m_classLv; }
    [[nodiscard]] int getClassExp() const { return m_classExp; }
    [[nodiscard]] int getNextClassExp() const { return m_nextClassExp; }
    [[nodiscard]] float getClassExpRatio() const;
    /// 50 × lv: what completes level lv.
    [[nodiscard]] static int getNextClassExpByClassLv(int lv) { return 50 * lv; }
    /// A kill's experience less the class level (never negative), saturating; true when at
    /// least one level was gained (the class stops at 100, the experience does not).
    bool addExpAndIsLevelUp(const TGiveExp& give);
    /// Applies the level-ups that the stored experience already pays for.
    void refreshClassExp() { addExpAndIsLevelUp(TGiveExp{}); }
    void decreaseClassExpByPercent(float ratio);
    /// Developer runs set the level directly; the experience stays inside it.
    void setClassLv(int level);

    void setPet1HpRatio(float ratio) { m_pet1HpRatio = ratio * RATIO_SCALE; }
    void setPet2HpRatio(float ratio) { m_pet2HpRatio = ratio * RATIO_SCALE; }
    [[nodiscard]] float getPet1HpRatio() const { return m_pet1HpRatio / RATIO_SCALE; }
    [[nodiscard]] float getPet2HpRatio() const { return m_pet2HpRatio / RATIO_SCALE; }
    /// Class level ÷ 2: every stat of the hero grows by it.
    [[nodiscard]] int getBonusAllStat() const { return m_classLv / 2; }

    /// After loading, the hero stands on the resurrection point of the current world.
    [[nodiscard]] eng::Vec2 getUserCoordPosition() const;
    // Read from the load slot on each call.
    /// The saved world; one that is no world is logged and read as world 0.
    [[nodiscard]] WorldID getUserWorldId() const;
    [[nodiscard]] int getUserHp() const;
    [[nodiscard]] int getUserMp() const;
    [[nodiscard]] int getPet1RemainingSecondToResurrection() const;
    [[nodiscard]] int getPet2RemainingSecondToResurrection() const;

    void save() override;
    void load() override;

private:
    static constexpr float RATIO_SCALE = 10000.f;

    ICallToScene* m_scene = nullptr;
    int m_classLv = 1;
    int m_classExp = 0;
    int m_nextClassExp = 0;
    float m_pet1HpRatio = RATIO_SCALE;
    float m_pet2HpRatio = RATIO_SCALE;
};
