/*
 * Turns a finger's place on the stick into one of four directions and reports it to the scene. The
 * listener made in initOptions() drives it: onTouchBegan() claims the touch and sets m_selected,
 * onTouchMoved() aims again while that flag holds, and onTouchEnded() clears it and reports the
 * release. The scene is a plain pointer and must outlive the stick.
 */
#include "hud/Joystick.h"

#include <cmath>
#include <numbers>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "scene/ICallToScene.h"

namespace {
const char* const IMAGE_IDLE = "Images/Joystick.png";

struct TStickSector {
    float above; ///< the sector starts past this angle, degrees clockwise from up
    float upTo;  ///< and ends at this one, inclusive
    Direction direction;
    const char* image;
};
// The sideways pictures are drawn so that the east sector shows Joystick_West.png and the west
// sector Joystick_East.png.
constexpr TStickSector SECTORS[] = {
    {-45.f, 45.f, North, "Images/Joystick_North.png"},
    {45.f, 135.f, East, "Images/Joystick_West.png"},
    {-135.f, -45.f, West, "Images/Joystick_East.png"},
};
// South straddles the jump from 180 to -180, and no angle is both above 135 and at most -135, so
// it stays out of the loop and takes what remains.
constexpr TStickSector DOWN_SECTOR{135.f, -135.f, South, "Images/Joystick_South.png"};

const TStickSector& sectorOf(float angle)
{
    // An edge belongs to the sector it ends: 45 is north, 45.1 is east, -45 is west, and -135
    // falls through to south.
    for (const TStickSector& sector : SECTORS)
        if (angle > sector.above && angle <= sector.upTo)
            return sector;
    return DOWN_SECTOR;
}
} // namespace

Joystick* Joystick::create(ICallToScene* scene)
{
    if (!scene)
        return nullptr;
    auto* stick = new Joystick();
    stick->m_scene = scene;
    if (!stick->initWithFile(IMAGE_IDLE) || !stick->initOptions()) {
        delete stick;
        return nullptr;
    }
    stick->autorelease();
    return stick;
}

bool Joystick::initOptions()
{
    m_centre = eng::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& touch) { return onTouchBegan(touch.getLocation()); };
    listener->onTouchMoved = [this](const eng::Touch& touch) { onTouchMoved(touch.getLocation()); };
    listener->onTouchEnded = [this](const eng::Touch&) { onTouchEnded(); };
    // A cancelled touch ends like a lifted finger, or the scene would get no release for the move.
    listener->onTouchCancelled = [this](const eng::Touch&) { onTouchEnded(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Joystick::setDirection(const eng::Vec2& point)
{
    const eng::Vec2 d = point - m_centre;
    // x is the first argument, so zero points up and angles grow clockwise: an offset of (10, 0)
    // gives 90 and east, (0, -10) gives 180 and south. The exact centre gives 0 and north.
    const auto angle = static_cast<float>(std::atan2(static_cast<double>(d.x), static_cast<double>(d.y)) * 180.0 /
                                          std::numbers::pi);
    const TStickSector& sector = sectorOf(angle);
    m_direction = sector.direction;
    setTexture(sector.image);
    m_scene->onButtonClicked(Move, m_direction);
    m_scene->showDirectionOfJoystic(angle);
}

bool Joystick::onTouchBegan(const eng::Vec2& location)
{
    if (!isVisible() || !getParent() || !m_scene->isTouchableFrontUI())
        return false;
    // The bounding box is in the parent's space, while setDirection() wants the stick's own, hence
    // two different conversions of one touch.
    if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(location)))
        return false;
    m_selected = true;
    setDirection(convertToNodeSpace(location));
    return true;
}

void Joystick::onTouchMoved(const eng::Vec2& location)
{
    // There is no box test here, so a finger that slides off the picture keeps steering.
    if (m_selected)
        setDirection(convertToNodeSpace(location));
}

void Joystick::onTouchEnded()
{
    if (!m_selected)
        return;
    m_selected = false;
    setTexture(IMAGE_IDLE);
    m_scene->onButtonRelease(Move);
    m_scene->hideDirectionOfJoystic();
}
