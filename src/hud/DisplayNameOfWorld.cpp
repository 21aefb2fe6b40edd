/*
 * Shows one reused box on the scene for two kinds of message, which differ in text and colour.
 * displayWorldName() and displayOpenWarp() set the colour and pass the text to display(), which
 * places the box and restarts its timed fade. Nothing shows until init() has run with a scene.
 */
#include "hud/DisplayNameOfWorld.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "menus/LabelWithBackLayer.h"
#include "playerdata/CSettings.h"
#include "scene/ICallToScene.h"

namespace {
const eng::Color3B WORLD_NAME_COLOR{166, 166, 166};
const eng::Color3B OPEN_WARP_COLOR{100, 100, 100};
constexpr int FONT_SIZE = 20;
constexpr float SHOWN_SECONDS = 2.0f;
constexpr float FADE_SECONDS = 3.0f;
} // namespace

void DisplayNameOfWorld::init(ICallToScene* scene)
{
    m_scene = scene;
    m_box = LabelWithBackLayer::create(eng::Color4B{166, 166, 166, 255});
    if (!m_box || !scene)
        return;
    m_box->setPosition(0.f, 0.f);
    m_box->setFontSize(FONT_SIZE);
    m_box->setString(" ");
    m_box->setVisible(false);
    scene->addChild(m_box);
}

void DisplayNameOfWorld::displayWorldName(const std::string& text)
{
    if (!m_box)
        return;
    m_box->setColor(WORLD_NAME_COLOR);
    display(text);
}

void DisplayNameOfWorld::displayOpenWarp()
{
    if (!m_box)
        return;
    m_box->setColor(OPEN_WARP_COLOR);
    display(CSettings::Loc("The warp has been open somewhere.", "어딘가의 워프가 오픈되었습니다."));
}

// Called directly, it keeps whatever colour the last message left on the box.
void DisplayNameOfWorld::display(const std::string& text)
{
    if (!m_box || !m_scene)
        return;
    m_box->stopAllActions();
    m_box->setString(text);
    const eng::Size win = m_scene->getWinSize();
    // The size is read after the new text is set, so the width used is this text's. In an 800 by
    // 480 window a box 200 wide goes to x 300, y 384.
    m_box->setPosition(win.width * 0.5f - m_box->getContentSize().width * 0.5f, win.height / 5.f * 4.f);
    m_box->setVisible(true);
    m_box->setOpacity(255);
    m_box->runAction(eng::Sequence::create(eng::DelayTime::create(SHOWN_SECONDS), eng::FadeOut::create(FADE_SECONDS),
                                           eng::Hide::create()));
}
