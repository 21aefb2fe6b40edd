/*
 * Builds a hidden help box once, then fills and shows it on demand: a key list in two columns, a
 * goal text and a closing hint over a dark full-screen sheet. init() creates the nodes with blank
 * labels, and show() writes their texts at each opening, so language and key names are current.
 * The shown flag steers both input paths: the touch listener claims touches only while it is set,
 * and the key handlers report whether a key was taken. show() pauses the world and hide() resumes
 * it only if it was running before.
 */
#include "menus/HelpPanel.h"

#include <string>

#include "core/AppConstants.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "menus/MenuHelpers.h"
#include "playerdata/CSettings.h"
#include "scene/ICallToScene.h"

bool HelpPanel::s_opensOnNewGame = false;

namespace {

/// Above the dialogs (20000, 20001), so help can be read whatever is open.
constexpr int PANEL_DEPTH = 20002;

/// A control of the key list and the game keys that work it.
struct THelpRow {
    const char* english;
    const char* korean;
    // Names are listed in this order, so those of the first key are the last to be dropped when
    // the column is too narrow.
    std::vector<eng::KeyCode> keys;
};

// The table is built on the first call and kept. A row's index ties it to its label pair in
// m_rows, so both must keep the same order and length.
const std::vector<THelpRow>& helpRows()
{
    static const std::vector<THelpRow> rows = {
        {"Walk left", "왼쪽으로 이동", {eng::KeyCode::Left}},
        {"Walk right", "오른쪽으로 이동", {eng::KeyCode::Right}},
        {"Walk up", "위로 이동", {eng::KeyCode::Up}},
        {"Walk down", "아래로 이동", {eng::KeyCode::Down}},
        {"Attack, talk", "공격, 대화", {eng::KeyCode::A}},
        {"Sub 1 skill", "Sub 1 스킬", {eng::KeyCode::Z}},
        {"Sub 2 skill", "Sub 2 스킬", {eng::KeyCode::X}},
        {"Stop", "멈추기", {eng::KeyCode::S}},
        {"Pick up", "줍기", {eng::KeyCode::C}},
        {"Fever", "피버", {eng::KeyCode::F}},
        {"Menu", "메뉴", {eng::KeyCode::M}},
        {"Save", "저장", {eng::KeyCode::F5}},
        // The scene presses a dialog's first button on either.
        {"Yes, OK", "네, 확인", {eng::KeyCode::Enter, eng::KeyCode::Space}},
        {"Back, close", "뒤로, 닫기", {eng::KeyCode::Back}},
        {"Help (this box)", "도움말 (이 화면)", {HelpPanel::HELP_KEY}},
        // Arrows move the focus too; Tab is the one key that reaches every control in turn.
        {"Next button", "다음 버튼", {eng::KeyCode::Tab}},
    };
    return rows;
}

// Layout inside the box, in points from its lower-left corner: two columns of eight rows.
constexpr float MARGIN = 20.f;
constexpr float COLUMN_WIDTH = 280.f;
constexpr float KEYS_X = 100.f;
constexpr float KEYS_WIDTH = COLUMN_WIDTH - KEYS_X - 8.f;
// The sixteen entries of helpRows() fill both columns exactly; a seventeenth would start a third
// column at x = 20 + 2 * 280 = 580.
constexpr size_t ROWS_PER_COLUMN = 8;
constexpr float TITLE_Y = HelpPanel::BOX_HEIGHT - 20.f;
constexpr float KEYS_HEADING_Y = HelpPanel::BOX_HEIGHT - 46.f;
constexpr float FIRST_ROW_Y = HelpPanel::BOX_HEIGHT - 68.f;
constexpr float ROW_STEP = 18.f;
// Follows from the rows above: 8 * 18 + 8 = 152 below the first row, which is BOX_HEIGHT - 220.
// More rows per column or a larger step push the goal text down towards the closing line.
constexpr float GOAL_HEADING_Y = FIRST_ROW_Y - ROWS_PER_COLUMN * ROW_STEP - 8.f;
constexpr float GOAL_TOP = GOAL_HEADING_Y - 10.f;
constexpr float CLOSING_Y = 16.f;

constexpr float TITLE_SIZE = 16.f;
constexpr float HEADING_SIZE = 13.f;
constexpr float TEXT_SIZE = 12.f;
constexpr float CLOSING_SIZE = 11.f;

const eng::Color4B SHEET_COLOR{0, 0, 0, 200};
const eng::Color4B BOX_COLOR{255, 255, 255, 255};
const eng::Color4B HEADING_COLOR{0, 0, 255, 255};
const eng::Color4B CONTROL_COLOR{40, 40, 40, 255};
const eng::Color4B KEY_COLOR{0, 0, 190, 255};
const eng::Color4B CLOSING_COLOR{110, 110, 110, 255};

// Returns null when the label can't be created, and adds nothing to the parent then. Callers store
// the result unchecked, so later uses have to allow for null. The single space is a placeholder
// until show() writes the text.
eng::Label* addLabel(eng::Node* parent, const char* font, float size, const eng::Color4B& color,
                     const eng::Vec2& anchor, const eng::Vec2& position, float wrapWidth = 0.f)
{
    eng::Label* label = eng::Label::createWithTTF(" ", font, size, eng::Size(wrapWidth, 0.f));
    if (!label)
        return nullptr;
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

void setText(eng::Label* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

} // namespace

// Call once per panel: a second call would append more label pairs to m_rows than helpRows() has
// entries. With a null scene nothing is built.
void HelpPanel::init(ICallToScene* scene)
{
    m_scene = scene;
    if (!scene)
        return;
    const eng::Size win = scene->getWinSize();
    m_root = eng::Node::create();
    eng::LayerColor* sheet = eng::LayerColor::create(SHEET_COLOR, win.width, win.height);
    m_box = eng::LayerColor::create(BOX_COLOR, BOX_WIDTH, BOX_HEIGHT);
    if (!m_root || !sheet || !m_box) {
        eng::Log::error("HelpPanel: the help box could not be built; the help key does nothing");
        // A null m_root is what makes show() return early, so m_shown stays false and the world is
        // never paused for a box that doesn't exist.
        m_root = nullptr;
        m_box = nullptr;
        return;
    }
    m_box->setPosition(win.width / 2.f - BOX_WIDTH / 2.f, win.height / 2.f - BOX_HEIGHT / 2.f);
    m_root->addChild(sheet);
    m_root->addChild(m_box);
    m_root->setVisible(false);
    scene->addChild(m_root, PANEL_DEPTH);

    const eng::Vec2 centred(0.5f, 0.5f);
    const eng::Vec2 leftMiddle(0.f, 0.5f);
    m_title = addLabel(m_box, FONT_BOLD, TITLE_SIZE, HEADING_COLOR, centred, {BOX_WIDTH / 2.f, TITLE_Y});
    m_keysHeading =
        addLabel(m_box, FONT_BOLD, HEADING_SIZE, HEADING_COLOR, leftMiddle, {MARGIN, KEYS_HEADING_Y});
    for (size_t row = 0; row < helpRows().size(); ++row) {
        const float x = MARGIN + float(row / ROWS_PER_COLUMN) * COLUMN_WIDTH;
        const float y = FIRST_ROW_Y - float(row % ROWS_PER_COLUMN) * ROW_STEP;
        m_rows.push_back({addLabel(m_box, FONT_REGULAR, TEXT_SIZE, CONTROL_COLOR, leftMiddle, {x, y}),
                          addLabel(m_box, FONT_BOLD, TEXT_SIZE, KEY_COLOR, leftMiddle, {x + KEYS_X, y})});
    }
    m_goalHeading =
        addLabel(m_box, FONT_BOLD, HEADING_SIZE, HEADING_COLOR, leftMiddle, {MARGIN, GOAL_HEADING_Y});
    // Anchored at its top left, so wrapped lines grow downwards from GOAL_TOP instead of spreading
    // up into the heading.
    m_goal = addLabel(m_box, FONT_REGULAR, TEXT_SIZE, CONTROL_COLOR, {0.f, 1.f}, {MARGIN, GOAL_TOP},
                      BOX_WIDTH - 2.f * MARGIN);
    m_closing =
        addLabel(m_box, FONT_REGULAR, CLOSING_SIZE, CLOSING_COLOR, centred, {BOX_WIDTH / 2.f, CLOSING_Y});

    // The dark sheet takes every touch, so nothing under the panel reacts; lifting the finger closes it.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning false while hidden leaves the touch to the nodes below. The callbacks capture
    // this, so the panel must outlive the listener.
    listener->onTouchBegan = [this](const eng::Touch&) { return m_shown; };
    listener->onTouchEnded = [this](const eng::Touch&) { hide(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                               sheet);
}

// Does nothing if the box is already open; a second run would find the game paused by the first
// and record that hide() must not resume it.
void HelpPanel::show()
{
    if (!m_root || m_shown)
        return;
    setText(m_title, CSettings::Loc("Help", "도움말"));
    setText(m_keysHeading, CSettings::Loc("Keys", "조작 키"));
    for (size_t row = 0; row < m_rows.size(); ++row) {
        setText(m_rows[row].control, CSettings::Loc(helpRows()[row].english, helpRows()[row].korean));
        writeKeyNames(m_rows[row].keys, row);
    }
    setText(m_goalHeading, CSettings::Loc("Goal", "목표"));
    setText(m_goal,
            CSettings::Loc("Collect every kind of monster as a totem: the first time you defeat a kind, "
                           "you get its totem. The menu's Totem tab shows the ones you have.\n"
                           "Act 2 opens once every act 1 kind is collected.",
                           "모든 종류의 몬스터를 토템으로 모으세요. 몬스터를 처음 쓰러뜨리면 그 "
                           "몬스터의 토템을 얻습니다. 모은 토템은 메뉴의 토템 탭에서 볼 수 있습니다.\n"
                           "Act 1 몬스터의 토템을 모두 모으면 Act 2가 열립니다."));
    setText(m_closing, CSettings::Loc("Tap anywhere or press the Help, Back or Yes key to close.",
                                      "화면을 누르거나 도움말, 뒤로, 확인 키를 누르면 닫힙니다."));
    eng::Log::info("help: shown");
    // Has to be read before pauseWorld(), or the panel's own pause would count as one that was
    // there already.
    m_resumesOnHide = !eng::Director::getInstance()->isPaused();
    m_scene->pauseWorld();
    m_shown = true;
    m_root->setVisible(true);
}

// Shared by the touch and key paths. The early return keeps a second call from playing the sound
// or resuming the world again.
void HelpPanel::hide()
{
    if (!m_shown)
        return;
    playButtonSound();
    m_shown = false;
    m_root->setVisible(false);
    // The menu may have opened meanwhile (the window came back to the front); it keeps the pause.
    if (m_resumesOnHide && !m_scene->isShowMenu())
        m_scene->resumeWorld();
}

// While the box is open every key is taken, so none reaches the game; while it is closed only the
// help key is. Returns true for a taken key.
bool HelpPanel::onKeyPressed(eng::KeyCode key)
{
    if (!m_shown && key != HELP_KEY)
        return false;
    // Remembered until the release, which may come after the box has closed: the help key closes
    // it on press, and its release must still be reported as taken.
    m_takenKeys.insert(key);
    if (!m_shown)
        show();
    else if (key == HELP_KEY)
        hide();
    return true;
}

bool HelpPanel::onKeyReleased(eng::KeyCode key)
{
    // Erased before anything else, so no key stays in the set after its release. A key pressed
    // before the box opened isn't in it: a walk key held since then returns false here, and the
    // caller still learns that it was let go.
    const bool pressTaken = m_takenKeys.erase(key) > 0;
    // The scene acts on these on release; closing on release too keeps it from acting as well.
    const bool closes = key == eng::KeyCode::Back || key == eng::KeyCode::Enter || key == eng::KeyCode::Space;
    if (m_shown && closes) {
        hide();
        return true;
    }
    return pressTaken;
}

// The five fixed labels come first, then control and keys for each row. Entries can be null where
// a label couldn't be created.
std::vector<const eng::Label*> HelpPanel::getLabels() const
{
    std::vector<const eng::Label*> labels = {m_title, m_keysHeading, m_goalHeading, m_goal, m_closing};
    for (const TRowLabels& row : m_rows)
        labels.insert(labels.end(), {row.control, row.keys});
    return labels;
}

void HelpPanel::writeKeyNames(eng::Label* label, size_t row) const
{
    if (!label)
        return;
    // An earlier opening may have left the label squeezed, and the new names may fit at full size.
    label->setScale(1.f);
    const eng::KeyLegend& legend = eng::Director::getInstance()->getEventDispatcher()->getKeyLegend();
    std::vector<std::string> names;
    // A key can have several names or none; a row whose keys yield no name at all shows a dash.
    for (eng::KeyCode key : helpRows()[row].keys)
        for (const std::string& name : legend.getNames(key))
            names.push_back(name);
    if (names.empty()) {
        label->setString("-");
        return;
    }
    // As many names as fit, then "…" for the rest.
    for (size_t shown = names.size(); shown > 0; --shown) {
        // With three names A, B and C the tries are "A, B, C", then "A, B, …", then "A, …". The
        // label itself is measured after each try, since the width depends on the font.
        std::string text = names[0];
        for (size_t i = 1; i < shown; ++i)
            text += ", " + names[i];
        label->setString(shown < names.size() ? text + ", …" : text);
        if (label->getContentSize().width <= KEYS_WIDTH)
            return;
    }
    // One name longer than the column: squeeze it.
    label->setString(names[0]);
    label->setScale(KEYS_WIDTH / label->getContentSize().width);
}
