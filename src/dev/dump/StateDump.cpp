/*
 * Builds one JSON object that describes the running game and returns it as text or writes it to a
 * file. dumpGameState creates a single JsonWriter and hands it to the helpers by reference, so the
 * order of the calls is the order of the keys. Braces and commas between fields are written by
 * hand through raw(). writeHero and writeUnit each write a complete object, while writePlayerData,
 * writeMap and writeWarps add fields to the object already open: they start with a comma and must
 * run after its first key.
 */
#include "dev/dump/StateDump.h"

#include <fstream>
#include <limits>

#include "catalogs/CItemManager.h"
#include "catalogs/TMobData.h"
#include "catalogs/TSkinData.h"
#include "dev/script/InputScript.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/tmx/TmxMapNode.h"
#include "hud/DropedItemSprite.h"
#include "menus/CPopupManager.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"
#include "world/TWarpObject.h"

namespace {

// Divides a chunk's pixel position into a chunk index, so 2048 becomes 2.
constexpr int CHUNK_PIXELS = 1024;
// A child of the world node is listed as a chunk only if it carries this tag.
constexpr int CHUNK_TAG = 1;
// Slots 0 to 7 are written, so the equipment array has eight entries even when nothing is worn.
constexpr int EQUIPMENT_SLOTS = 8;
// Totems are written for the mob ids 0 to 29.
constexpr int TOTEM_KINDS = 30;
constexpr int MONSTER_SLOTS = 5;
/// The list order of the items query that keeps ascending uids.
constexpr int UNSORTED = -1;

// Writes only the value: the caller has already written the "hero" key and writes null itself when
// there is no hero.
void writeHero(eng::JsonWriter& json, UnitSprite& hero)
{
    // Read once, so that the command and its value below come from the same reading.
    const TCommandData command = hero.getNowCommandData();
    json.raw("{").key("tag").number(hero.getTag());
    json.raw(",").key("x").number(hero.getCoordPosition().x);
    json.raw(",").key("y").number(hero.getCoordPosition().y);
    json.raw(",").key("drawX").number(hero.getPositionX());
    json.raw(",").key("drawY").number(hero.getPositionY());
    json.raw(",").key("dir").number(int(hero.getDirection()));
    json.raw(",").key("command").number(int(command.command));
    json.raw(",").key("commandValue").number(command.value);
    json.raw(",").key("tick").number(hero.getTick());
    json.raw(",").key("hp").number(hero.getHp());
    json.raw(",").key("mp").number(hero.getMp());
    json.raw(",").key("maxHp").number(hero.getMaxHp());
    json.raw(",").key("maxMp").number(hero.getMaxMp());
    json.raw(",").key("alive").boolean(hero.isAlive());
    json.raw(",").key("visible").boolean(hero.isVisible());
    // A hero without skin data is written as skin 0, which keeps the key present and its value a
    // number.
    json.raw(",").key("skin").number(hero.getSkinData() ? int(hero.getSkinData()->skinID) : 0);
    json.raw(",").key("attribute").number(int(hero.getAttribute()));
    json.raw(",").key("stat").list(hero.getStatManager().getFinalStat().toArray(), [&](int v) { json.number(v); });
    json.raw(",").key("damage").number(hero.getDamage());
    // These three are filled in by the call below; "ready" comes from a separate query.
    bool isFever = false;
    int remainAtk = 0;
    float remainTimeRatio = 0.f;
    hero.getFeverInfoForUI(isFever, remainAtk, remainTimeRatio);
    json.raw(",").key("fever").raw("{").key("ready").boolean(hero.isReadyFever());
    json.raw(",").key("active").boolean(isFever);
    json.raw(",").key("remainAtk").number(remainAtk);
    // The ratio is scaled to seconds: 0.5 gives half of FEVER_SECONDS.
    json.raw(",").key("remainTime").number(remainTimeRatio * CFeverManager::FEVER_SECONDS);
    // The first brace closes "fever", the second the hero.
    json.raw("}}");
}

// Writes one complete object and no comma around it, because it runs as the element callback of
// the "units" list.
void writeUnit(eng::JsonWriter& json, UnitSprite& unit)
{
    json.raw("{").key("tag").number(unit.getTag());
    json.raw(",").key("family").number(unit.getFamilyTag());
    json.raw(",").key("team").number(int(unit.getTeam()));
    // A unit without mob data gets the number of NoMob, so the field stays an integer.
    json.raw(",").key("mob").number(unit.getMobData() ? int(unit.getMobData()->mobID) : int(NoMob));
    json.raw(",").key("x").number(unit.getCoordPosition().x);
    json.raw(",").key("y").number(unit.getCoordPosition().y);
    json.raw(",").key("hp").number(unit.getHp());
    json.raw(",").key("maxHp").number(unit.getMaxHp());
    json.raw(",").key("alive").boolean(unit.isAlive());
    json.raw(",").key("visible").boolean(unit.isVisible());
    json.raw(",").key("boss").boolean(unit.isBoss());
    json.raw(",").key("middleBoss").boolean(unit.isMiddleBoss());
    json.raw(",").key("ratio").number(unit.getMiddleBossRatio());
    json.raw(",").key("summoner").number(unit.getSummonerTag());
    json.raw(",").key("command").number(int(unit.getNowCommandData().command));
    json.raw(",").key("dir").number(int(unit.getDirection()));
    json.raw("}");
}

/// The player's class, gold, items with what is worn, totems and the monster slots.
void writePlayerData(eng::JsonWriter& json, HelloWorld& game)
{
    const CUserDataManager& userData = *game.getUserDataManager();
    json.raw(",").key("classLv").number(userData.getClassLv());
    json.raw(",").key("classExp").number(userData.getClassExp());
    json.raw(",").key("gold").number(userData.getGold());
    int total = 0;
    // The list is asked for with UNSORTED so that its order follows the uids and two dumps of the
    // same items can be compared as text.
    const std::vector<TsdItemData> items =
        userData.getItems(TGetItemInfo{UNSORTED, ItemTypeNone, 0, std::numeric_limits<int>::max()}, total);
    json.raw(",").key("items").list(items, [&](const TsdItemData& item) {
        json.raw("{").key("uid").number(item.uid).raw(",").key("item").number(int(item.itemID));
        json.raw(",").key("var").number(item.var).raw(",").key("order").number(item.order).raw("}");
    });
    // The position in the array is the slot and the value is the uid of the worn item, or 0 for an
    // empty slot. An item with uid 15 worn in slot 1 alone gives [0,15,0,0,0,0,0,0].
    json.raw(",").key("equipment").raw("[");
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot) {
        const TsdItemData* worn = userData.getSdItemDataBySlot(static_cast<ItemSlot>(slot));
        // Slot 0 counts as false, so the first entry gets no comma before it.
        json.raw(slot ? "," : "").number(worn ? worn->uid : 0);
    }
    json.raw("]");
    // Each mob id in the range gets an entry, whatever its level or experience, so the length of
    // the array does not change during play.
    json.raw(",").key("totems").raw("[");
    for (int mob = 0; mob < TOTEM_KINDS; ++mob) {
        const auto id = static_cast<MobID>(mob);
        json.raw(mob ? ",{" : "{").key("mob").number(mob);
        json.raw(",").key("lv").number(userData.getMonsterLv(id));
        json.raw(",").key("exp").number(userData.getMonsterExp(id)).raw("}");
    }
    json.raw("]");
    json.raw(",").key("monsterSlots").raw("[");
    for (int slot = 0; slot < MONSTER_SLOTS; ++slot)
        json.raw(slot ? "," : "").number(int(userData.getMobIdBySlot(static_cast<MonsterSlot>(slot))));
    json.raw("]");
}

void writeMap(eng::JsonWriter& json, HelloWorld& game)
{
    // The chunks are filtered into a vector first, because list() writes an element for each entry
    // it is given and the callback could not skip one.
    std::vector<eng::Vec2> chunks;
    // The tag alone is not enough: the cast also drops children that share it but are not map
    // nodes.
    for (eng::Node* child : game.getWorldNode()->getChildren())
        if (child->getTag() == CHUNK_TAG && dynamic_cast<eng::TmxMapNode*>(child))
            chunks.push_back(child->getPosition());
    json.raw(",").key("chunks").list(chunks, [&](const eng::Vec2& p) {
        // The pixel position is cut to whole numbers and then divided, so (2048, 1024) gives
        // [2,1]. The division rounds toward zero: -1024 gives -1, but -512 gives 0.
        json.raw("[").number(int(p.x) / CHUNK_PIXELS).raw(",").number(int(p.y) / CHUNK_PIXELS).raw("]");
    });
    const eng::Rect loaded = game.getMapManager().getloadedTmxRect();
    // Written as [x, y, width, height], in the units the map manager uses.
    json.raw(",").key("loadedRect").raw("[").number(loaded.origin.x).raw(",").number(loaded.origin.y);
    json.raw(",").number(loaded.size.width).raw(",").number(loaded.size.height).raw("]");
}

void writeWarps(eng::JsonWriter& json, HelloWorld& game)
{
    json.raw(",").key("warps").list(game.getMapManager().getWarps().getWarpSprites(), [&](eng::Sprite* sprite) {
        // Each sprite in this list must carry a TWarpObject as its user data: the cast checks
        // nothing, and the object is read at once.
        const auto* warp = static_cast<const TWarpObject*>(sprite->getUserData());
        json.raw("{").key("id").number(warp->warpID);
        json.raw(",").key("type").number(warp->type);
        json.raw(",").key("x").number(sprite->getPositionX());
        json.raw(",").key("y").number(sprite->getPositionY());
        json.raw(",").key("toWorld").number(int(warp->worldIdToGo));
        json.raw(",").key("enterable").boolean(warp->isEnterable);
        json.raw("}");
    });
}

} // namespace

std::string dumpGameState(HelloWorld& game)
{
    eng::Director* director = eng::Director::getInstance();
    eng::JsonWriter json;
    json.raw("{").key("frame").number(director->getTotalFrames());
    // Game time worked out from the frame count, not read from a clock: frame 90 gives 1.5 however
    // long it took to run.
    json.raw(",").key("seconds").number(double(director->getTotalFrames()) / 60.0);
    json.raw(",").key("world").number(game.getNowWorldID());
    json.raw(",").key("paused").boolean(director->isPaused());
    json.raw(",").key("combo").number(game.getComboManager().getCombo());
    json.raw(",").key("hero");
    // The "hero" key is already written at this point, so one of the two branches must supply a
    // value or the JSON would be broken.
    if (UnitSprite* hero = game.getUserUnit())
        writeHero(json, *hero);
    else
        json.raw("null");
    writePlayerData(json, game);
    // The pointers are dereferenced without a check, so the list must hold no null unit.
    json.raw(",").key("units").list(game.getUnitManager().getAllUnits(), [&](UnitSprite* unit) { writeUnit(json, *unit); });
    json.raw(",").key("drops").list(CItemManager::getDropedItemSprites(), [&](const DropedItemSprite* sprite) {
        const TsdItemData& item = sprite->getSdItemData();
        json.raw("{").key("item").number(int(item.itemID)).raw(",").key("var").number(item.var);
        json.raw(",").key("x").number(sprite->getPositionX()).raw(",").key("y").number(sprite->getPositionY());
        json.raw("}");
    });
    writeMap(json, game);
    writeWarps(json, game);
    json.raw(",").key("popup").raw("{").key("shown").boolean(CPopupManager::isShowPopup());
    // The title and content are asked for only while a popup is shown; otherwise both keys stay,
    // with empty strings.
    json.raw(",").key("title").string(CPopupManager::isShowPopup() ? CPopupManager::getTitle() : "");
    json.raw(",").key("content").string(CPopupManager::isShowPopup() ? CPopupManager::getContent() : "").raw("}");
    json.raw(",").key("menu").raw("{").key("shown").boolean(game.isShowMenu());
    json.raw(",").key("category").number(int(game.getMenuManager()->getMenuCategory())).raw("}");
    json.raw(",").key("settings").raw("{").key("volume").number(CSettings::getVolume());
    json.raw(",").key("language").number(int(CSettings::getLanguage()));
    json.raw(",").key("joystickDirection").boolean(CSettings::getIsShowJoystickDirection());
    json.raw(",").key("techString").boolean(CSettings::getIsShowTechString());
    // Closes "settings" and then the whole object, so new top-level keys must go before this line
    // or after its first brace.
    json.raw("}}");
    return json.str();
}

bool writeGameState(HelloWorld& game, const std::string& path)
{
    // Opening this way empties an existing file, so an earlier dump at the same path is replaced.
    std::ofstream out(path);
    out << dumpGameState(game) << '\n';
    // Closed before the test because buffered text may reach the disk only now, and a full disk
    // would show up here. A failed open is caught by the same test, as the stream stays in its
    // failed state.
    out.close();
    if (!out) {
        eng::Log::error("dump: cannot write " + quoteForMessage(path));
        return false;
    }
    return true;
}
