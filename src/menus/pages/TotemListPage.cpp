/*
 * Builds and refreshes the Totem page: grey slot boxes with thumbnails, the paged list, and a
 * summary of total level and bonus. `init` must come first, since it attaches the menu and scene
 * and creates the nodes that the bind methods fill. The list follows `m_request`, which the sort
 * and filter handlers change and `fillPage` reads. Pieces that could not be created stay null and
 * are skipped or checked for here.
 */
#include "menus/pages/TotemListPage.h"

#include <algorithm>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"

namespace {

/// By `MonsterSlot`.
const eng::Vec2 MONSTER_SLOT_PLACES[] = {
    {60.f, 95.f}, {150.f, 95.f}, {205.f, 95.f}, {60.f, 40.f}, {115.f, 40.f}};

const eng::Color4B SLOT_BOX_COLOR{166, 166, 166, 255};
/// The caption down a slot box's left side: its centre line, how far under the top it hangs,
/// and the least room left under its last letter.
constexpr float SLOT_CAPTION_X = 10.f;
constexpr float SLOT_CAPTION_DROP = 5.f;
constexpr float SLOT_CAPTION_FLOOR = 2.f;
constexpr float SLOT_BOX_HEIGHT = 52.f;
struct TSlotBox {
    eng::Rect rect;
    const char* caption;
};
// The boxes frame the centres in MONSTER_SLOT_PLACES, so move both together. The Main box spans y
// 69 to 121, whose middle is 95, the y of its slot; the Pet box starts at 14 and is centred on 40.
// Each caption has a line break after every letter but the last, which makes it run downwards.
const TSlotBox MONSTER_SLOT_BOXES[] = {
    {{6.f, 69.f, 80.f, SLOT_BOX_HEIGHT}, "M\na\ni\nn"},
    {{96.f, 69.f, 135.f, SLOT_BOX_HEIGHT}, "S\nu\nb"},
    {{6.f, 14.f, 135.f, SLOT_BOX_HEIGHT}, "P\ne\nt"},
};

/// One monster slot group: a grey box with its caption written down its left side.
void addSlotBox(eng::LayerColor* panel, const TSlotBox& box)
{
    eng::LayerColor* layer =
        eng::LayerColor::create(SLOT_BOX_COLOR, box.rect.size.width, box.rect.size.height);
    if (!layer)
        return;
    layer->setPosition(box.rect.origin);
    panel->addChild(layer);
    // Anchored at its top centre, so the y set below is where the first letter starts and the text
    // hangs down from it.
    eng::Label* label = makeMenuLabel(box.caption, 10.f, KEY_FONT_COLOR, eng::Vec2(0.5f, 1.f), eng::Vec2());
    if (!label)
        return;
    // Hung 5 points under the top, unless the letters would then run out at the bottom.
    const float height = box.rect.size.height;
    // With a box 52 high, a caption 40 high gives max(47, 42) = 47, the usual drop of 5. One 48
    // high gives max(47, 50) = 50 and keeps 2 points free below. A taller one stops at 52, the top
    // edge of the box.
    const float top = std::max(height - SLOT_CAPTION_DROP,
                               std::min(height, label->getContentSize().height + SLOT_CAPTION_FLOOR));
    label->setPosition(SLOT_CAPTION_X, top);
    layer->addChild(label);
}

} // namespace

TotemListPage::TotemListPage()
    : InventoryListPage(DetailsTotem, FIRST_TAG, &CPopupManager::showSelectTypeOfFilterTotemInventory,
                        &CPopupManager::showSelectTypeOfSortTotemInventory)
{
}

void TotemListPage::init(CMenuManager* menu, ICallToScene* scene)
{
    // Comes before the panel check, so the page knows its menu and scene even when a panel is
    // missing and nothing is built. `menu` is used right after and must not be null.
    attach(menu, scene);
    eng::LayerColor* equipPanel = menu->getPanel(MenuPanel::EquipedTotem);
    eng::LayerColor* listPanel = menu->getPanel(MenuPanel::TotemInventory);
    eng::LayerColor* etcPanel = menu->getPanel(MenuPanel::TotemEtc);
    if (!equipPanel || !listPanel || !etcPanel)
        return;
    for (const TSlotBox& box : MONSTER_SLOT_BOXES)
        addSlotBox(equipPanel, box);
    // The slot number indexes both the places and the thumbnails, so a new MonsterSlot value
    // before NoMonsterSlot needs an entry in each. A thumbnail that fails leaves its entry null
    // and the other slots are still built.
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot) {
        ThumbnailSprite* thumbnail = makeListThumbnail(menu, DetailsEquipedTotem, MONSTER_SLOT_PLACES[slot]);
        if (!thumbnail)
            continue;
        equipPanel->addChild(thumbnail);
        m_equipThumbnails[slot] = thumbnail;
    }
    initList(listPanel);

    // Anchored at the left middle, so captions and values keep their left edge at x 10 and 110
    // whatever the length of the text. They start blank until `bindSummary` fills them.
    const eng::Vec2 left(0.f, 0.5f);
    m_totalLevelKeyLabel = makeMenuLabel(" ", 14.f, KEY_FONT_COLOR, left, eng::Vec2(10.f, 50.f));
    m_totalLevelLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, left, eng::Vec2(110.f, 50.f));
    m_bonusKeyLabel = makeMenuLabel(" ", 14.f, KEY_FONT_COLOR, left, eng::Vec2(10.f, 20.f));
    m_bonusLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, left, eng::Vec2(110.f, 20.f));
    for (eng::Label* label : {m_totalLevelKeyLabel, m_totalLevelLabel, m_bonusKeyLabel, m_bonusLabel})
        if (label)
            etcPanel->addChild(label);
}

void TotemListPage::bindContents()
{
    bindSummary();
    bindEquipment();
    bindListPage();
}

void TotemListPage::bindSummary()
{
    const CUserDataManager* userData = getUserData();
    // All four labels or none: the summary is never left half refreshed.
    if (!userData || !m_totalLevelKeyLabel || !m_totalLevelLabel || !m_bonusKeyLabel || !m_bonusLabel)
        return;
    // Captions are set on each bind rather than once in `init`, so they follow what `Loc` picks at
    // that time.
    m_totalLevelKeyLabel->setString(CSettings::Loc("Total level:", "총 레벨:"));
    m_bonusKeyLabel->setString(CSettings::Loc("Bonus all stat:", "보너스 올스텟:"));
    m_totalLevelLabel->setString(std::to_string(userData->getTotalLevelOfMonsters()));
    m_bonusLabel->setString(std::to_string(userData->getBonusAllstatOfMonsters()));
}

void TotemListPage::bindEquipment()
{
    if (const CUserDataManager* userData = getUserData())
        showSlots(m_equipThumbnails, *userData, &CUserDataManager::getSdMonsterDataBySlot);
}

int TotemListPage::fillPage(const CUserDataManager& userData)
{
    // The same request that the sort and filter handlers below work on, so the page shown matches
    // the player's choices.
    return showPageOf(m_request, userData, &CUserDataManager::getMonsters);
}

// The pointer to member tells the shared helper which field of the request the choice belongs to;
// the filter below does the same with the episode.
void TotemListPage::onChangeSort(int order) { changeRequest(m_request, &TGetMonsterInfo::sortType, order); }

void TotemListPage::onChangeFilter(int episode) { changeRequest(m_request, &TGetMonsterInfo::episode, episode); }

ThumbnailSprite* TotemListPage::getEquipThumbnail(MonsterSlot slot) const
{
    // NoMonsterSlot and anything else out of range give null instead of indexing past the array. A
    // valid slot can give null too, when its thumbnail was not made.
    return slot >= MonsterSlotMain && slot < NoMonsterSlot ? m_equipThumbnails[static_cast<size_t>(slot)]
                                                           : nullptr;
}
