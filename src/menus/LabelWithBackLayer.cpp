/*
 * Draws a text on a coloured box and keeps the box fitted to it. A new text or font size is
 * measured on the label, the box takes that size plus the margin, and the label is centred again.
 * The label is made in initOptions and used unchecked afterwards, so create must have succeeded
 * before any other call.
 */
#include "menus/LabelWithBackLayer.h"

#include "core/AppConstants.h"
#include "engine/scene/Label.h"

namespace {
constexpr float INITIAL_SIDE = 10.f;
constexpr float FONT_SIZE = 12.f;
} // namespace

LabelWithBackLayer* LabelWithBackLayer::create(const eng::Color4B& color)
{
    auto* layer = new LabelWithBackLayer();
    if (!layer->initWithColor(color, INITIAL_SIDE, INITIAL_SIDE) || !layer->initOptions()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LabelWithBackLayer::initOptions()
{
    m_label = eng::Label::createWithTTF(" ", FONT_REGULAR, FONT_SIZE, eng::Size(), eng::TextHAlignment::Center,
                                        eng::TextVAlignment::Center);
    if (!m_label)
        return false;
    // Light text on a mid-grey box: the edge keeps it apart from the grey.
    m_label->setOutlined(true);
    setCascadeOpacityEnabled(true);
    addChild(m_label);
    setLabelPositionToCenter();
    return true;
}

void LabelWithBackLayer::setString(const std::string& text)
{
    m_label->setString(text);
    const eng::Size& textSize = m_label->getContentSize();
    // A text measuring 50 by 14 with the margin of 2 on each side gives a box of 54 by 18.
    setContentSize(eng::Size(textSize.width + 2 * margin, textSize.height + 2 * margin));
    setLabelPositionToCenter();
}

const std::string& LabelWithBackLayer::getString() const { return m_label->getString(); }

void LabelWithBackLayer::setTitlePosition(const eng::Vec2& position)
{
    // Uses the height of this moment, so set the text and font size first: top 100 and height 18
    // put the box at 82.
    setPosition(0.f, position.y - getContentSize().height);
}

void LabelWithBackLayer::setFontSize(int size)
{
    m_label->setFontSize(float(size));
    // Setting the same text again measures it at the new size and refits the box.
    setString(getString());
}

void LabelWithBackLayer::setFontColor(const eng::Color3B& color)
{
    m_label->setTextColor(eng::Color4B{color.r, color.g, color.b, 255});
}

void LabelWithBackLayer::setLabelPositionToCenter()
{
    const eng::Size& size = getContentSize();
    m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
}
