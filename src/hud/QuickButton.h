#pragma once
#include "catalogs/TMobData.h"
#include "engine/scene/Sprite.h"

class ICallToScene;
class UnitSprite;

namespace eng {
class Label;
}

/// One round button of the HUD: a finger on it acts by its kind. The pet buttons also own their
/// pet's resurrection countdown: while it runs the pet stays dead, and when it reaches 0 the
/// button brings the pet back.
///
/// For now the touches, the icons, the pressed state and the pet countdown; the bars and
/// notices come with the HUD. Does not own the scene.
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

    /// Null without a scene or when the button's picture cannot be loaded.
    static QuickButton* create(ICallToScene* scene, QuickButtonID type);

    [[nodiscard]] QuickButtonID getType() const { return m_type; }
    void setSelected(bool selected) { m_selected = selected; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setMobID(MobID mob) { m_mobID = mob; }
    [[nodiscard]] bool isExistMonster() const { return m_mobID != NoMob; }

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

    /// A finger came down on the button (the front UI answers touches); true when claimed.
    bool onTouchBegan(const eng::Vec2& location);
    void onTouchEnded();

private:
    bool initOptions();
    void addIcon(const char* image);

    ICallToScene* m_scene = nullptr;
    QuickButtonID m_type = Attack;
    MobID m_mobID = NoMob;
    bool m_selected = false;
    eng::Label* m_countdownLabel = nullptr;
    int m_remainingSeconds = 0;
};
