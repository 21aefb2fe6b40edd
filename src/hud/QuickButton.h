#pragma once
#include "catalogs/TMobData.h"
#include "engine/scene/Sprite.h"
#include "hud/CLevelUpCheck.h"

class ICallToScene;
class RatioBarSprite;
class UnitSprite;

namespace eng {
class Label;
}

/// One round button of the HUD: a finger on it acts by its kind. The buttons that show a totem
/// (skills, pets, the hero) carry its icon, level and bars and play the level-up and class-up
/// notices; the pet buttons also own their pet's resurrection countdown: while it runs the pet
/// stays dead, and when it reaches 0 the button brings the pet back. Does not own the scene.
class QuickButton : public eng::Sprite {
public:
    enum QuickButtonID : int {
        Attack = 0,
        Fever = 1,
        SkillButton = 2,
        Sub1Skill = 3,
        Sub2Skill = 4,
        Pickup = 5,
        Pet1 = 6,
        Pet2 = 7,
        Hero = 8,
        MenuButton = 9,
        Save = 10,
        Help = 11,
    };
    static constexpr int MAX_RESURRECTION_SECONDS = 60;
    static constexpr int LEVEL_UP_ACTION_TAG = 1233;
    static constexpr int CLASS_UP_ACTION_TAG = 1234;

    /// Null without a scene or when the button's picture cannot be loaded. The button takes
    /// its kind's scale.
    static QuickButton* create(ICallToScene* scene, QuickButtonID type);

    [[nodiscard]] QuickButtonID getType() const { return m_type; }
    /// The attack, fever and pickup buttons show that they are pressed.
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    /// A new kind starts a new level-up check.
    void setMobID(MobID mob);
    [[nodiscard]] MobID getMobID() const { return m_mobID; }
    [[nodiscard]] bool isExistMonster() const { return m_mobID != NoMob; }
    /// The pet and hero buttons take the worn kind.
    void setPet(MobID mob);
    /// The skill buttons take the worn kind and its skill; without a kind they hide.
    void setSkill(MobID mob);
    /// The icon shows the kind's picture, or nothing without a kind.
    void applyImageFileByMobID();
    void applySkillIDByMobID();
    void useSkill();
    void updateVisiblePetBars();
    void updateVisibleSkillBars(MobID mob);

    void updateHpBar(float ratio);
    void updateMpBar(float ratio);
    void updateFeverBarRatioWhenNotFever(float ratio);
    void updateFeverBarRatioWhenFever(float ratio);
    /// The totem's experience and level; a risen level of the same kind starts the level-up notice.
    void updateExpBar();
    void invisibleBarAll();

    /// Starts the pet's countdown (at most 60 s), shown on the button.
    void onDiePet(int seconds);
    void scheduleResurrectionPetCallback(float dt);
    void onResurrectionPet();
    /// The countdown stands still while the hero is dead.
    void pauseScheculeResurrectionPet();
    void resumeScheculeResurrectionPet();
    [[nodiscard]] UnitSprite* getPetUnitByQuickButtonType() const;
    /// Brings the pet back next to the hero; a pet whose slot was emptied stays dead and hidden.
    void ReserrectPet(UnitSprite* unit);
    [[nodiscard]] bool isAlivePet() const { return m_remainingSeconds <= 0; }
    [[nodiscard]] int getRemainingSecondToResurrectionPet() const { return m_remainingSeconds; }

    /// "Level up" blinks on the button for 3 s and stays 5 s more. The notices share one
    /// label: the latest one wins.
    void startActionOfLevelUp();
    void stopActionOfLevelUp();
    [[nodiscard]] bool isRunningActionOfLevelUp() const;
    void onLevelUp() { startActionOfLevelUp(); }
    /// "Class up", timed as the level-up notice.
    void startActionOfClassUp();
    void stopActionOfClassUp();
    [[nodiscard]] bool isRunningActionOfClassUp() const;
    /// "Ready" stays until the fever is used.
    void startActionOfReadyFever();
    void stopActionOfReadyFever();
    /// Skills have neither delay nor recharge; the calls are kept for the callers that report them.
    void setDelayRatio(float /*ratio*/) {}
    void setRechargeRatio(float /*ratio*/) {}

    [[nodiscard]] const eng::Sprite* getPressedOverlay() const { return m_pressedOverlay; }
    [[nodiscard]] const RatioBarSprite* getHpBar() const { return m_hpBar; }
    [[nodiscard]] const RatioBarSprite* getFeverBar() const { return m_feverBar; }
    [[nodiscard]] const eng::Label* getLevelLabel() const { return m_levelLabel; }
    [[nodiscard]] const eng::Label* getNoticeLabel() const { return m_noticeLabel; }

    /// A finger came down on the button (the front UI answers touches); true when claimed.
    bool onTouchBegan(const eng::Vec2& location);
    /// Pressed by a finger or a key: acts as its kind does when touched; false when the button
    /// is hidden or the front UI takes no touches (the menu is shown).
    bool press();
    /// The finger or key let go.
    void release();

private:
    bool initOptions();
    bool initBars();
    [[nodiscard]] bool isTotemButton() const;
    void startNotice(const char* text, int actionTag);
    /// Stops whichever timed notice runs and hides the shared label.
    void stopNotices();

    ICallToScene* m_scene = nullptr;
    QuickButtonID m_type = Attack;
    eng::Sprite* m_pressedOverlay = nullptr;
    eng::Sprite* m_icon = nullptr;
    MobID m_mobID = NoMob;
    EffectID m_skill = NoEffect;
    bool m_selected = false;
    RatioBarSprite* m_expBar = nullptr;
    RatioBarSprite* m_hpBar = nullptr;
    RatioBarSprite* m_mpBar = nullptr;
    RatioBarSprite* m_feverBar = nullptr;
    eng::Label* m_levelLabel = nullptr;
    eng::Label* m_countdownLabel = nullptr;
    eng::Label* m_noticeLabel = nullptr;
    int m_remainingSeconds = 0;
    CLevelUpCheck m_levelUpCheck;
};
