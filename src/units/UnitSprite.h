#pragma once
#include <vector>

#include "catalogs/TMobData.h"
#include "catalogs/TSkinData.h"
#include "core/CStatManager.h"
#include "core/GameEnums.h"
#include "core/TCommandData.h"
#include "effects/IAttackable.h"
#include "effects/ITickUpdatable.h"
#include "engine/scene/Sprite.h"
#include "units/CFeverManager.h"
#include "units/TAiData.h"

class ICallToScene;
class IEffect;
class RatioBarSprite;
class UnitOccupancyIndex;

/// Every creature on the map: the hero, the pets, monsters, summons and NPCs. A sprite in the
/// world node whose tag is its unit tag; it keeps two command slots and a tick counter that
/// the scene advances once per command tick, and it is an attacker like any damaging effect.
///
/// The scene graph owns the unit (reference counted); the registry holds raw pointers. Does
/// not own the scene, its skin or its monster record. Effects attached to it are its children
/// tagged 1000 + EffectID.
class UnitSprite : public eng::Sprite, public ITickUpdatable, public IAttackable {
public:
    /// Frame of every skin sheet; the sprite keeps this content size even without a picture.
    static constexpr float FRAME_SIZE = 128.f;
    static constexpr int HP_BAR_TAG = 997;
    /// Action tag of the fade of a dead hero or pet, which a return stops.
    static constexpr int DEAD_FADE_ACTION_TAG = 996;
    /// Action tag of a move tick: the step's glide to its tile, then the next tick.
    static constexpr int MOVE_TICK_ACTION_TAG = 2;

    /// Null when the scene is null. Without the picture (art not generated yet) the unit is an
    /// empty 128 × 128 sprite, so the game logic runs headless all the same.
    static UnitSprite* create(ICallToScene* scene);
    /// Anchor, default skin, HP bar, shadow, cell marker and the 1 s recovery schedule.
    bool initOptions(ICallToScene* scene);

    // --- identity and setup -----------------------------------------------------------------
    /// A skin also lifts the HP bar over its head; without one the skin queries give defaults.
    void setSkinData(const TSkinData* skin);
    [[nodiscard]] const TSkinData* getSkinData() const { return m_skinData; }
    /// Binds a monster record with its stat (or the record's own at its level), makes the unit
    /// a boss or a middle boss (ratio ≠ 1) or a summon. Set the team first: the HP bar of a
    /// boss record depends on it.
    void setMobData(const TMobData* data, const TStat* stat, bool isBoss, float middleBossRatio, bool isSummon);
    [[nodiscard]] const TMobData* getMobData() const { return m_mobData; }
    /// Also colours the cell marker: white, green, red.
    void setTeam(UnitTeam team);
    UnitTeam getTeam() override { return m_team; }
    /// Its own team is not Neutral, `other` is not Neutral and they differ.
    [[nodiscard]] bool isEnemy(UnitTeam other) const;
    /// Also recolours the HP bar: green for the hero's family, red for any other.
    void setFamilyTag(int familyTag);
    int getFamilyTag() override { return m_familyTag; }
    int getUnitTag() override { return getTag(); }
    void setIsMonster(bool isMonster) { m_isMonster = isMonster; }
    [[nodiscard]] bool isMonster() const { return m_isMonster; }
    /// A summoned unit is tinted blue; 0 (not summoned) restores white.
    void setSummoned(int summonerTag);
    [[nodiscard]] bool isSummoned() const { return m_summonerTag != 0; }
    [[nodiscard]] bool isSummonedBy(int summonerTag) const { return m_summonerTag == summonerTag; }
    [[nodiscard]] int getSummonerTag() const { return m_summonerTag; }
    [[nodiscard]] bool isBoss() const { return m_isBoss; }
    [[nodiscard]] bool isMiddleBoss() const { return m_isMiddleBoss; }
    [[nodiscard]] float getMiddleBossRatio() const { return m_middleBossRatio; }
    CStatManager& getStatManager() { return m_statManager; }

    // --- AI state ---------------------------------------------------------------------------
    void setAiType(AiType type) { m_aiData.aiType = type; }
    /// AiByMobData resolves to the monster record's type, or AiNone without one.
    [[nodiscard]] AiType getAiType() const;
    TAiData* getAiData() { return &m_aiData; }
    /// Forgets the attacker and zeroes the counters; the AI type stays.
    void clearAiData();
    void setAttackedTargetUnitTag(int tag) { m_aiData.attackerTag = tag; }
    [[nodiscard]] int getAttackedTargetUnitTag() const { return m_aiData.attackerTag; }
    void clearAtkedUnitTag() { m_aiData.attackerTag = 0; }

    // --- commands and ticks -----------------------------------------------------------------
    /// Queues a real command (NoCommand is ignored: false). True when the unit holds, so the
    /// caller starts the command at once instead of waiting for the tick to end.
    bool setNextCommandData(TCommandData data);
    /// Makes `data` current at once, clears the queue and restarts the tick count.
    void setForceCommandData(TCommandData data);
    [[nodiscard]] TCommandData getNowCommandData() const { return m_nowCommand; }
    [[nodiscard]] TCommandData getNextCommandData() const { return m_nextCommand; }
    /// Called once per command tick: takes the queued command unless an attack is mid-swing,
    /// the unit is dying or nothing new is queued, then advances the tick 1 → 4 → 1. True
    /// when a new command was taken. The queue is kept, so the last command repeats.
    bool updateCommand();
    void setTick(int tick) { m_tick = tick; }
    [[nodiscard]] int getTick() const { return m_tick; }
    /// NoDirection (and any unknown value) keeps the facing.
    void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return m_direction; }
    [[nodiscard]] static eng::Vec2 getNextDeltaPositionByDirection(Direction direction);
    /// Sheet of the current command, frame of the tick in the row of the facing.
    void updateImage();

    // --- timing (seconds) -------------------------------------------------------------------
    static constexpr float MIN_ATTACK_DELAY = 0.05f;
    static constexpr float MAX_ATTACK_DELAY = 0.5f;
    /// Skin delay plus every attached effect's change, clamped to 0.05 … 0.5.
    [[nodiscard]] float getAttackDelay();
    /// Skin delay plus every attached effect's change, clamped to 0.1 … 2.0.
    [[nodiscard]] float getMoveDelay();

    // --- position and footprint -------------------------------------------------------------
    [[nodiscard]] const eng::Vec2& getCoordPosition() const { return m_coordPosition; }
    /// The logical tile centre, and the drawing depth from its y; the drawn position is the
    /// caller's (set at once or glided by a move action).
    void setCoordPositionAndAutoSetZOrder(const eng::Vec2& position);
    /// Puts the unit on `point` at once, drawn and logical alike. A step it was gliding ends
    /// there, so the sprite is not carried on to the old step's tile, and the unit holds on
    /// with its tick loop running.
    void placeAt(const eng::Vec2& point);
    /// The registry index told of every move of this unit (null: none); set by the index.
    void setOccupancyIndex(UnitOccupancyIndex* index) { m_occupancyIndex = index; }
    [[nodiscard]] GroundType getGroundType() const { return Ground1x1; }
    /// The points a footprint of `ground` occupies at `point`, the point first.
    [[nodiscard]] static std::vector<eng::Vec2> makeGroundVector(const eng::Vec2& point, const GroundType& ground);
    /// The same points written over `points`, whose storage a hot caller reuses.
    static void makeGroundVector(const eng::Vec2& point, const GroundType& ground, std::vector<eng::Vec2>& points);
    [[nodiscard]] std::vector<eng::Vec2> getGroundPositions() const;
    static void addGroundVector(std::vector<eng::Vec2>& points, const eng::Vec2& offset);
    [[nodiscard]] static std::vector<eng::Vec2> addNewGroundVector(const std::vector<eng::Vec2>& points,
                                                                   const eng::Vec2& offset);
    /// The unit's tile: (x − 16, y − 16, 32, 32).
    [[nodiscard]] eng::Rect getGroundRect() const;
    /// Square of the monster record's view size centred on the unit; side 0 without a record.
    [[nodiscard]] eng::Rect getViewRect() const;

    // --- skin and monster queries -----------------------------------------------------------
    [[nodiscard]] AttackType getAttackType() const;
    [[nodiscard]] bool isAttackTypeLong() const { return getAttackType() == LongAttack; }
    /// In tiles; 0 without a skin.
    [[nodiscard]] int getAttackRange() const;
    /// NoEffect without a skin.
    [[nodiscard]] EffectID getArrowEffectID() const;
    [[nodiscard]] float getCharacterHeight() const;
    [[nodiscard]] bool isUndeadType() const;
    /// Copies of the record's skills; (NoEffect, 0, 0, 0) without a record.
    [[nodiscard]] TMobSkillData getMobMainSkillData() const;
    [[nodiscard]] TMobSkillData getMobSubSkillData() const;

    // --- vitals -----------------------------------------------------------------------------
    /// Alive exactly while HP > 0.
    [[nodiscard]] bool isAlive() const { return m_hp > 0; }
    [[nodiscard]] int getHp() const { return m_hp; }
    [[nodiscard]] int getMp() const { return m_mp; }
    [[nodiscard]] int getMaxHp() const { return m_statManager.getMaxHP(); }
    [[nodiscard]] int getMaxMp() const { return m_statManager.getMaxMP(); }
    /// Stores the value, clamped from above only.
    void setHP(int hp);
    void setMP(int mp);
    void setHPtoMax() { setHP(getMaxHp()); }
    /// After the maxima fell (something taken off, a lower level): HP and MP no higher than them.
    void keepVitalsWithinMaxima() { setHP(m_hp); setMP(m_mp); }
    /// HP := trunc(max × r) with r clamped to 0 … 1; a living ratio never leaves less than 10 HP.
    void setHpByRatio(float ratio);
    /// Current ÷ maximum; 0 when the maximum is 0.
    [[nodiscard]] float getHpRatio() const;
    [[nodiscard]] float getMpRatio() const;
    void setMPtoMax() { setMP(getMaxMp()); }
    /// setHP(hp + n); refreshes the HP bar when it changed.
    void increaseHp(int amount);
    /// setMP(mp + n); refreshes the hero's MP bar when it changed.
    void increaseMp(int amount);
    /// MP falls by n, not below 0.
    void decreaseMp(int amount);
    [[nodiscard]] bool isEnoughMp(int amount) const { return m_mp >= amount; }
    /// Dead without a word: HP := 0.
    void setDie() { m_hp = 0; }
    /// The 1 s schedule: recovers HP, then MP, while alive.
    void recoverHpMp(float dt);

    // --- HP bar and markers -----------------------------------------------------------------
    /// The bar shows HP of max HP; the HUD bar follows for the hero and the pets.
    void updateHpBar();
    void updateFrontUiHpBarIfNeed();
    void updateFrontUiMpBarIfNeed();
    void updateHpBarColorByFamilyTag();
    void setHpBarScaleY(float scale);
    void setVisibleHpBar(bool visible);
    void setVisibleCellIndication(bool visible);
    void setVisibleShadow(bool visible);
    /// Null when the bar image is missing.
    [[nodiscard]] RatioBarSprite* getHpBar() const { return m_hpBar; }

    // --- combat -----------------------------------------------------------------------------
    /// The area of the normal blow in world pixels. A melee unit reads NoDirection as its own
    /// facing; a ranged unit's strip of range tiles is empty for NoDirection.
    eng::Rect getAttackRect(Direction direction) override;
    int getDamage() override { return m_statManager.getNormalDamage(); }
    Attribute getAttribute() override { return m_statManager.getAttribute(); }
    bool isHpAbsorbable() override { return true; }
    /// The skin's range, plus 2 for the hero (his blow covers 3 × 3 tiles).
    [[nodiscard]] int getShortAttackRange() const;
    /// Takes a blow of `attacker` aimed at `rect`; the damage dealt, 0 if none. `firstHit`
    /// tells whether this unit had no remembered attacker before.
    int onAttacked(IAttackable* attacker, const eng::Rect& rect, bool& firstHit);
    /// Weakness ×1.3, then defence when asked; the damage dealt (before HP stops at 0), 0 for
    /// none. A kill runs onDie at once.
    int decreaseHp(int damage, Attribute attribute, bool applyDefence);
    /// Heals the absorption share of a blow's total damage.
    void onAbsorbHp(int totalDamage);
    /// A burn while alive: fire damage without defence, and the number shown is `amount`
    /// (not what the weakness makes of it).
    void onBurningDamage(int amount);
    /// True while an attached effect makes the unit invincible.
    [[nodiscard]] bool isInvincibility();
    void playSoundOfAttack();
    void playSoundOfHitted();
    void playSoundOfDead();

    // --- fever ------------------------------------------------------------------------------
    /// One normal blow for the gauge; true when a fever fire skill is due.
    bool increaseFeverAtkCount() { return m_feverManager.attacked(); }
    [[nodiscard]] bool isFever() const { return m_feverManager.isFever(); }
    [[nodiscard]] bool isReadyFever() const { return m_feverManager.isReadyFever(); }
    [[nodiscard]] float getRemainTimeRatio() const { return m_feverManager.getRemainTimeRatio(); }
    [[nodiscard]] float getAttackCountRatioToFever() const { return m_feverManager.getAttackCountRatioToFever(); }
    /// Starts a fever from a full gauge and puts the fever aura on the unit.
    bool useFever();
    /// Ends a fever at once and empties the gauge; the fever bar follows.
    void suspendFever();
    void clearFeverFireSkill() { m_feverManager.clearFeverFireSkill(); }
    void addFeverFireSkill(const TMobSkillData& skill) { m_feverManager.setFeverFireSkill(skill); }
    [[nodiscard]] EffectID getFeverFireSkillsAppliedProb() const { return m_feverManager.getFeverFireSkillsAppliedProb(); }
    [[nodiscard]] const CFeverManager& getFeverManager() const { return m_feverManager; }
    void getFeverInfoForUI(bool& isFever, int& remainAtkCount, float& remainTimeRatio) const;
    void updateFeverBarToParentScene();

    // --- death and removal ------------------------------------------------------------------
    /// HP reached 0: hides the bar and markers, tells the scene, drops the attached effects.
    void onDie();
    void removeBufAll();
    /// A dead hero or pet fades out but stays in the registry until he comes back.
    void fadeOutWhileDead(float seconds);
    /// Undoes that fade: fully shown again.
    void showAgainAfterDeath();
    /// Leaves the scene graph: at once, or (animated) dying with a teleport flash and a 1 s
    /// fade. Whatever still points at the unit in this frame keeps a valid object: it is
    /// released at the end of the frame at the earliest.
    void removeSelf(bool animated);

    /// Advances the fever clock and every attached effect by one frame.
    bool updateTick(float dt) override;

private:
    /// Children tagged as effects, over a copy of the child list.
    [[nodiscard]] std::vector<IEffect*> getAttachedEffects() const;
    void playSkinSound(const std::string& path);

    ICallToScene* m_scene = nullptr;
    TCommandData m_nowCommand;
    TCommandData m_nextCommand;
    int m_tick = 0;
    Direction m_direction = South;
    const TSkinData* m_skinData = nullptr;
    UnitTeam m_team = Neutral;
    int m_hp = 0;
    int m_mp = 0;
    eng::Vec2 m_coordPosition;
    UnitOccupancyIndex* m_occupancyIndex = nullptr;
    TAiData m_aiData = TAiData::makeInitial();
    const TMobData* m_mobData = nullptr;
    CStatManager m_statManager;
    CFeverManager m_feverManager;
    RatioBarSprite* m_hpBar = nullptr;
    bool m_isBoss = false;
    bool m_isMiddleBoss = false;
    float m_middleBossRatio = 1.f;
    bool m_isMonster = false;
    int m_familyTag = 0;
    eng::Sprite* m_cellMarker = nullptr;
    eng::Sprite* m_shadow = nullptr;
    int m_summonerTag = 0;
};
