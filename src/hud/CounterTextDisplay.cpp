/*
 * Keeps one label for the whole life of the counter and replays it for each new text. Until init
 * has found a front UI node there is no label, and show then does nothing.
 */
#include "hud/CounterTextDisplay.h"

#include "core/AppConstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "playerdata/CSettings.h"
#include "scene/ICallToScene.h"

namespace {
constexpr float FONT_SIZE = 14.f;
constexpr float POP_SCALE = 1.3f;
constexpr float POP_SECONDS = 0.1f;
constexpr float LINGER_SECONDS = 1.0f;
constexpr float FADE_SECONDS = 0.2f;
constexpr float DRIFT_SECONDS = 0.5f;
constexpr float DRIFT_HEIGHT = 50.f;
} // namespace

void CounterTextDisplay::init(ICallToScene* scene)
{
    eng::Node* front = scene ? scene->getFrontUiNode() : nullptr;
    if (!front) {
        eng::Log::warning("CounterTextDisplay::init: no front UI node, the counter text will not show");
        return;
    }
    // The label starts with a single space because the real text only arrives with show.
    m_label = eng::Label::createWithTTF(" ", FONT_BOLD, FONT_SIZE);
    m_label->setTextColor(eng::Color4B{m_color.r, m_color.g, m_color.b, 255});
    m_label->setOutlined(true);
    m_label->setPosition(m_home);
    m_label->setVisible(false);
    front->addChild(m_label.get());
}

void CounterTextDisplay::show(const std::string& text)
{
    if (!m_label || !CSettings::getIsShowTechString())
        return;
    // A run cut short can leave the label enlarged, faded or partway up, so each property the
    // sequence animates is reset before the new one starts.
    m_label->stopAllActions();
    m_label->setVisible(true);
    m_label->setScale(1.f);
    m_label->setPosition(m_home);
    m_label->setOpacity(255);
    m_label->setString(text);
    // The pop takes 0.2 s and the wait 1 s; fade and drift then start together. The fade is done
    // at 1.4 s while the drift runs on unseen until 1.7 s.
    m_label->runAction(eng::Sequence::create(
        eng::ScaleTo::create(POP_SECONDS, POP_SCALE), eng::ScaleTo::create(POP_SECONDS, 1.f),
        eng::DelayTime::create(LINGER_SECONDS),
        eng::Spawn::create(eng::FadeOut::create(FADE_SECONDS),
                           eng::MoveTo::create(DRIFT_SECONDS, m_home + eng::Vec2(0.f, DRIFT_HEIGHT)))));
}
