/*
 * Plays the running game through dispatched touches and keys, then reads what the HUD shows beside
 * what the hero is doing. Touches land in the middle of live nodes or at fixed screen points, and
 * frames are stepped where an effect needs time. A press, its moves and its lift share a finger
 * number, so a second number can hold another control at once. The fixture leaves the hero facing
 * south at a known point, and the tests that expect no reaction rely on both.
 */
#include "support/GameHarness.h"

#include <cmath>
#include <numbers>
#include <ostream>

#include "catalogs/CMobDataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Texture2D.h"
#include "hud/Joystick.h"
#include "hud/QuickButton.h"
#include "hud/RatioBarSprite.h"
#include "menus/CPopupManager.h"

namespace {

// Two unlike monster kinds. The level-up test needs them to differ, so that a change of kind can
// be told from a risen level.
constexpr MobID GOBLIN = static_cast<MobID>(0);
constexpr MobID ORC = static_cast<MobID>(3);
// The hero's starting coordinate. Tests that expect him not to move compare with it exactly, and
// the goblins are placed relative to it.
const eng::Vec2 HERO_AT(336, 528);

/// The real game with the hero on the Prairie's resurrection point, and fingers on its HUD.
class HudScene : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // A known heading: the tests that expect no turn compare with South while their touches
        // push the stick east.
        hero().setDirection(South);
    }

    static eng::EventDispatcher* events() { return eng::Director::getInstance()->getEventDispatcher(); }
    // The tests check the controls right after these calls without stepping a frame, so they count
    // on the handlers having run by the time the dispatcher returns.
    static void touchDown(int finger, const eng::Vec2& at) { events()->dispatchTouchBegan(eng::Touch(finger, at)); }
    static void touchMove(int finger, const eng::Vec2& at) { events()->dispatchTouchMoved(eng::Touch(finger, at)); }
    static void touchUp(int finger, const eng::Vec2& at) { events()->dispatchTouchEnded(eng::Touch(finger, at)); }
    /// The middle of a HUD node on the screen (the front UI does not scroll).
    static eng::Vec2 middleOf(const eng::Node* node)
    {
        // The box is used rather than the position because some HUD nodes are anchored at a
        // corner, where the position is an edge of the picture.
        const eng::Rect box = node->getBoundingBox();
        return eng::Vec2(box.getMidX(), box.getMidY());
    }
    /// Where the stick's centre is on the screen, plus `offset`.
    eng::Vec2 onStick(const eng::Vec2& offset) const { return m_game->getJoystick()->getPosition() + offset; }
    static std::string imageOf(const eng::Sprite* sprite)
    {
        // A sprite without a texture gives an empty path, so a lost picture fails the comparison
        // instead of being dereferenced.
        return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    void closePopup()
    {
        // The key is released as well, so that Back is not still held during the frames that
        // follow.
        press(eng::KeyCode::Back);
        release(eng::KeyCode::Back);
    }
    CUserDataManager& userData() { return *m_game->getUserDataManager(); }
};

// One expected child of the front UI. The order of the table is the order of the children, because
// entry i is compared with child i + 2.
struct HudPlace {
    const char* what;
    eng::Vec2 at;
    eng::Vec2 anchor;
    const char* image; ///< the picture of a sprite, "" for the level label
};
std::ostream& operator<<(std::ostream& out, const HudPlace& p) { return out << p.what; }

TEST_F(HudScene, TheHudIsLaidOutInItsOrderAfterTheComboAndMultiShotTexts)
{
    const eng::Vec2 centred(0.5f, 0.5f);
    const eng::Vec2 topLeft(0.f, 1.f);
    const char* const round = "Images/BtnPotionBg.png";
    const HudPlace places[] = {
        {"joystick", {90, 70}, centred, "Images/Joystick.png"},
        {"attack", {570, 45}, centred, "Images/BtnAttack.png"},
        {"fever", {605, 120}, centred, round},
        {"Sub 1 skill", {25, 260}, centred, round},
        {"Sub 2 skill", {25, 205}, centred, round},
        {"pet 1", {615, 260}, centred, round},
        {"pet 2", {615, 200}, centred, round},
        {"user-data panel", {0, 360}, topLeft, "Images/UiUserDataBg.png"},
        {"hero", {35, 315}, centred, round},
        {"class experience", {40, 342}, {0, 0}, "Images/ClassExpBarBg.png"},
        {"class level", {50, 358}, topLeft, ""},
        {"pickup", {490, 30}, centred, round},
        {"menu", {0, 360}, topLeft, "Images/iconMenu.png"},
        {"save", {630, 350}, {1, 1}, round},
        {"help", {510, 350}, topLeft, round},
        {"attribute", {1, 335}, topLeft, "Images/strengthOfStat.png"},
    };
    const std::vector<eng::Node*>& children = m_game->getFrontUiNode()->getChildren();
    // Guards the indexing below: 16 places and the two texts need at least 18 children. Children
    // after those are accepted, but one inserted among them shifts every later entry.
    ASSERT_GE(children.size(), std::size(places) + 2);
    EXPECT_NE(dynamic_cast<eng::Label*>(children[0]), nullptr) << "the combo text comes first";
    EXPECT_NE(dynamic_cast<eng::Label*>(children[1]), nullptr) << "then the multi-shot text";
    for (size_t i = 0; i < std::size(places); ++i) {
        const HudPlace& place = places[i];
        SCOPED_TRACE(place);
        const eng::Node* node = children[i + 2];
        EXPECT_EQ(node->getPosition(), place.at);
        EXPECT_EQ(node->getAnchorPoint(), place.anchor);
        // The class level is a label, so the cast gives null and the image reads as "", as its
        // entry expects. Where a picture is expected, a node of another type fails in the same
        // way.
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        EXPECT_EQ(sprite ? imageOf(sprite) : std::string(), place.image);
    }
    EXPECT_EQ(m_game->getClassLvLabel()->getString(), "1") << "a new game is at class level 1";
}

struct StickCase {
    float degrees; ///< clockwise from up
    Direction direction;
    const char* image;
};
std::ostream& operator<<(std::ostream& out, const StickCase& c) { return out << c.degrees << " degrees"; }

TEST_F(HudScene, TheStickTurnsTheHeroByQuartersWithTheirUpperBoundsIncluded)
{
    // The angles stand in pairs around each bound: 45 is still North and 45.1 is East, 135 is East
    // and 135.1 South, -135 is South and -134.9 West, -45 is West and -44.9 North.
    const StickCase cases[] = {
        {0.f, North, "Images/Joystick_North.png"},   {45.f, North, "Images/Joystick_North.png"},
        {45.1f, East, "Images/Joystick_West.png"},   {135.f, East, "Images/Joystick_West.png"},
        {135.1f, South, "Images/Joystick_South.png"}, {180.f, South, "Images/Joystick_South.png"},
        {-135.f, South, "Images/Joystick_South.png"}, {-134.9f, West, "Images/Joystick_East.png"},
        {-45.f, West, "Images/Joystick_East.png"},   {-44.9f, North, "Images/Joystick_North.png"},
    };
    Joystick* stick = m_game->getJoystick();
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c);
        // A radius of 20 on whole pixels gives the exact diagonals.
        const double radians = c.degrees * std::numbers::pi / 180.0;
        // Sine gives x and cosine gives y because the angle runs clockwise from up: 0 degrees
        // becomes (0, 20), straight up.
        eng::Vec2 offset(static_cast<float>(20.0 * std::sin(radians)), static_cast<float>(20.0 * std::cos(radians)));
        // At 45 degrees both parts are about 14.142 and may differ in their last bits, so they are
        // rounded to (14, 14), exactly on the bound. 45.1 degrees must stay unrounded: (14.17,
        // 14.12) would also become (14, 14) and turn into the North case.
        if (std::fmod(std::abs(c.degrees), 45.f) == 0.f)
            offset = eng::Vec2(std::round(offset.x), std::round(offset.y));
        touchDown(1, onStick(offset));
        EXPECT_TRUE(stick->isSelected());
        EXPECT_EQ(stick->getDirection(), c.direction);
        EXPECT_EQ(hero().getDirection(), c.direction);
        EXPECT_EQ(imageOf(stick), c.image);
        touchUp(1, onStick(offset));
        EXPECT_FALSE(stick->isSelected());
        EXPECT_EQ(imageOf(stick), "Images/Joystick.png");
        // Half a second passes between cases, so the next press meets a hero who has had time to
        // settle.
        step(30);
    }
}

TEST_F(HudScene, AFingerMovedOnTheStickTurnsTheHeroAndLiftedStopsHim)
{
    Joystick* stick = m_game->getJoystick();
    touchDown(1, onStick({0, 20}));
    // The press alone gives the command; no frame has been stepped yet.
    EXPECT_EQ(hero().getNowCommandData(), Move);
    touchMove(1, onStick({20, 0}));
    EXPECT_EQ(hero().getDirection(), East);
    step(60);
    EXPECT_GT(hero().getCoordPosition().x, HERO_AT.x) << "he walks east";
    touchUp(1, onStick({20, 0}));
    EXPECT_FALSE(stick->isSelected());
    // The stick is let go at the lift itself, but the hero gets a second to finish his step before
    // Hold is expected.
    step(60);
    EXPECT_EQ(hero().getNowCommandData(), Hold);
}

TEST_F(HudScene, AFingerThatSlidesOntoTheStickFromElsewhereIsNotTheSticks)
{
    Joystick* stick = m_game->getJoystick();
    // This point is far from the stick, whose centre is at (90, 70). The place of the press
    // decides whose finger it is, and the later move does not change that.
    touchDown(1, eng::Vec2(320, 200));
    touchMove(1, onStick({20, 0}));
    EXPECT_FALSE(stick->isSelected());
    EXPECT_EQ(hero().getDirection(), South);
    EXPECT_EQ(hero().getNowCommandData(), Hold);
    touchUp(1, onStick({20, 0}));
    step(60);
    // Compared after a full second, so that a walk beginning late would show too.
    EXPECT_EQ(hero().getCoordPosition(), HERO_AT);
}

TEST_F(HudScene, NoControlAnswersWhileTheMenuIsShown)
{
    m_game->showMenu();
    QuickButton* attack = m_game->getAttackButton();
    QuickButton* fever = m_game->getFeverButton();
    QuickButton* pickup = m_game->getPickupButton();
    Joystick* stick = m_game->getJoystick();
    // The last three points lie inside pictures anchored at a corner: save hangs from its top
    // right corner at (630, 350), so (615, 335) is within it, and help from its top left at (510,
    // 350), so (520, 340) is.
    const eng::Vec2 places[] = {onStick({20, 0}), middleOf(attack), middleOf(fever), middleOf(pickup),
                                eng::Vec2(5, 358) /* menu, above the Close tab */, eng::Vec2(615, 335) /* save */,
                                eng::Vec2(520, 340) /* help */};
    for (const eng::Vec2& at : places) {
        SCOPED_TRACE(testing::Message() << "a finger at (" << at.x << ", " << at.y << ")");
        // The controls are checked while the finger is down, the menu and the popup after it
        // lifts, so an action on either the press or the release is caught.
        touchDown(1, at);
        EXPECT_FALSE(stick->isSelected());
        EXPECT_FALSE(attack->isSelected());
        EXPECT_FALSE(pickup->isSelected());
        EXPECT_EQ(hero().getNowCommandData(), Hold);
        EXPECT_EQ(hero().getDirection(), South);
        touchUp(1, at);
        EXPECT_TRUE(m_game->isShowMenu()) << "the menu button does not close it either";
        EXPECT_FALSE(CPopupManager::isShowPopup()) << "nor does the save button ask";
    }
    // Once the menu is gone the same stick answers.
    m_game->hideMenu();
    // The offset refused in the loop is accepted here, which shows that the menu caused the
    // refusal and not a touch that missed the stick.
    touchDown(1, onStick({20, 0}));
    EXPECT_TRUE(stick->isSelected());
    touchUp(1, onStick({20, 0}));
}

TEST_F(HudScene, TurningTheStickWhileAttackIsHeldTurnsTheHeroWhoKeepsSwingingInPlace)
{
    QuickButton* attack = m_game->getAttackButton();
    touchDown(1, middleOf(attack));
    EXPECT_TRUE(attack->isSelected());
    EXPECT_TRUE(attack->getPressedOverlay()->isVisible());
    EXPECT_EQ(hero().getNowCommandData(), Attack);

    // A second finger number keeps the press on attack alive.
    touchDown(2, onStick({20, 0}));
    EXPECT_EQ(hero().getDirection(), East);
    int blows = 0;
    for (int frame = 0; frame < 180; ++frame) {
        const int tick = hero().getTick();
        step();
        // A blow counts on the frame the tick arrives at 4. The tick may stay there for several
        // frames, so the value before the step is compared too: ticks 3, 4, 4, 5 count once.
        if (hero().getTick() == 4 && tick != 4)
            ++blows;
        ASSERT_EQ(hero().getNowCommandData(), Attack) << "frame " << frame;
    }
    EXPECT_GE(blows, 3) << "the swings go on";
    EXPECT_EQ(hero().getCoordPosition(), HERO_AT);

    // Letting go of attack while the stick is held walks on east.
    touchUp(1, middleOf(attack));
    EXPECT_FALSE(attack->getPressedOverlay()->isVisible());
    // No new touch is made: finger 2 has held the stick all along. The frames leave time for the
    // running swing to end and the walk to show in his position.
    step(90);
    EXPECT_GT(hero().getCoordPosition().x, HERO_AT.x);
    touchUp(2, onStick({20, 0}));
}

TEST_F(HudScene, FiveBlowsShowReadyOnTheFeverButtonWhoseTouchStartsTheFever)
{
    QuickButton* attack = m_game->getAttackButton();
    QuickButton* fever = m_game->getFeverButton();
    const eng::Label* notice = fever->getNoticeLabel();
    touchDown(1, middleOf(attack));
    // The limit of 600 frames turns a fever that never gets ready into a failure at the assertion
    // below instead of an endless loop.
    for (int frame = 0; frame < 600 && !hero().isReadyFever(); ++frame) {
        EXPECT_FALSE(notice->isVisible());
        step();
    }
    touchUp(1, middleOf(attack));
    ASSERT_TRUE(hero().isReadyFever());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->getString(), "Ready");
    const RatioBarSprite* feverBar = m_game->getHeroButton()->getFeverBar();
    EXPECT_FLOAT_EQ(feverBar->getRatio(), 1.f);

    step(30);
    touchDown(1, middleOf(fever));
    EXPECT_TRUE(fever->getPressedOverlay()->isVisible());
    touchUp(1, middleOf(fever));
    EXPECT_TRUE(hero().isFever());
    EXPECT_FALSE(notice->isVisible());
    step(60);
    EXPECT_EQ(imageOf(feverBar->getBar()), "Images/BarAmountFeverFever_Big.png");
    // One second of a 60 second fever is gone, so the bar should be near 0.983. The tolerance
    // allows 0.6 seconds either way, yet a bar stuck at full would be off by 0.0167 and fail.
    EXPECT_NEAR(feverBar->getRatio(), 59.f / 60.f, 0.01f) << "the bar shows the fever time left";
}

TEST_F(HudScene, ALevelUpNoticeComesWithARisenLevelButNotWithAnotherKindWorn)
{
    userData().addMonster(GOBLIN);
    userData().addMonster(ORC);
    userData().setMonsterLv(ORC, 5);
    // The monsters are added first because the data to equip is looked up among those the player
    // owns.
    m_game->onEquipMonster(MonsterSlotSub1, *userData().getSdMonsterDataByMobID(GOBLIN));
    QuickButton* sub1 = m_game->getSub1SkillButton();
    ASSERT_EQ(sub1->getMobID(), GOBLIN);
    EXPECT_TRUE(sub1->isVisible());
    EXPECT_EQ(sub1->getLevelLabel()->getString(), "1");
    EXPECT_FALSE(sub1->isRunningActionOfLevelUp());

    // Another kind of a higher level is no level-up.
    m_game->onEquipMonster(MonsterSlotSub1, *userData().getSdMonsterDataByMobID(ORC));
    // The shown level jumps from 1 to 5 here, so the button cannot judge a level-up by the number
    // alone; the kind has to be the same.
    EXPECT_EQ(sub1->getMobID(), ORC);
    EXPECT_EQ(sub1->getLevelLabel()->getString(), "5");
    EXPECT_FALSE(sub1->isRunningActionOfLevelUp());
    EXPECT_FALSE(sub1->getNoticeLabel()->isVisible());

    // The same kind one level up is.
    userData().setMonsterLv(ORC, 6);
    // The level was set directly in the player's data; after this call the button is expected to
    // show it.
    m_game->updateExpBarAll();
    EXPECT_EQ(sub1->getLevelLabel()->getString(), "6");
    EXPECT_TRUE(sub1->isRunningActionOfLevelUp());
    EXPECT_EQ(sub1->getNoticeLabel()->getString(), "Level up");
    // It blinks for 3 s, stays 5 s and goes.
    step(60 * 3 + 5);
    // The five extra frames put each check just past a change: at frame 185 the blinking, which
    // ends at 180, is over, and at 485 the notice, due to go at 480, is gone.
    EXPECT_TRUE(sub1->getNoticeLabel()->isVisible());
    step(60 * 5);
    EXPECT_FALSE(sub1->getNoticeLabel()->isVisible());
    EXPECT_FALSE(sub1->isRunningActionOfLevelUp());
}

TEST_F(HudScene, KillsFillTheClassBarAndAClassUpShowsOnTheHeroButton)
{
    const eng::Label* level = m_game->getClassLvLabel();
    const RatioBarSprite* bar = m_game->getClassExpBar();
    EXPECT_EQ(level->getString(), "1");
    EXPECT_FLOAT_EQ(bar->getRatio(), 0.f);
    // From here on the name means the button and hides the fixture's hero().
    QuickButton* hero = m_game->getHeroButton();

    CUnitManager& units = m_game->getUnitManager();
    for (int kill = 0; kill < 30 && userData().getClassLv() == 1; ++kill) {
        units.increaseFamiliTag();
        // The goblin stands 32 pixels south of the hero, on the side he faces, so the attack key
        // needs no turn first.
        UnitSprite* goblin = units.addUnit_autoRemovable(HERO_AT + eng::Vec2(0, -32), MonsterTeam, Ground1x1);
        goblin->setMobData(CMobDataManager::getMobData(GOBLIN), nullptr, false, 1.f, false);
        goblin->setIsMonster(true);
        // Without an AI the goblin stays where it was put, and one hit point lets a single blow
        // kill it.
        goblin->setAiType(AiNone);
        goblin->setHP(1);
        press(eng::KeyCode::A);
        release(eng::KeyCode::A);
        // The blow takes frames to land; two seconds are allowed before the kill counts as failed.
        for (int frame = 0; frame < 120 && goblin->isAlive(); ++frame)
            step();
        ASSERT_FALSE(goblin->isAlive());
        // A popup brought by the kill is closed before the next attack key is pressed.
        if (CPopupManager::isShowPopup())
            closePopup();
        // Only the first kill is sure to be checked at class level 1 with a partly filled bar; a
        // later one may raise the class.
        if (kill == 0) {
            EXPECT_EQ(level->getString(), "1");
            EXPECT_FLOAT_EQ(bar->getRatio(), userData().getClassExpRatio());
            EXPECT_GT(bar->getRatio(), 0.f);
            EXPECT_FALSE(hero->isRunningActionOfClassUp());
        }
        step(150); // the body leaves its tile
    }
    // The loop ends when the class rises or after 30 kills, and in the second case this fails.
    ASSERT_EQ(userData().getClassLv(), 2);
    EXPECT_EQ(level->getString(), "2");
    EXPECT_FLOAT_EQ(bar->getRatio(), userData().getClassExpRatio());
    // The loop stepped 150 frames after the last kill, so the notice must still be running two and
    // a half seconds later.
    EXPECT_TRUE(hero->isRunningActionOfClassUp());
    EXPECT_EQ(hero->getNoticeLabel()->getString(), "Class up");
}

} // namespace
