/*
 * Writes one of the game's data catalogs to a stream as text, one JSON object per line.
 * dumpCatalog finds the name in a table and calls that catalog's dump function, which walks its
 * records and hands them to writeLine. There a row writer fills a fresh JsonWriter through
 * ObjectWriter, which places braces and separators, and the finished text goes to the stream.
 * Nested objects and lists go into the same JsonWriter, so values must be written strictly in
 * output order and each object ended before its parent continues.
 */
#include "dev/dump/CatalogDump.h"

#include <string_view>
#include <vector>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "effects/CEffectDataManager.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "world/CTmxManager.h"

namespace {

// The dump's own layout, which tools that read it have always seen: ", " between members and
// between items, no space after a key.
constexpr std::string_view SEPARATOR = ", ";

/// Writes one JSON object to `json`, members in the order they are added; `end` closes it.
class ObjectWriter {
public:
    // Holds a reference only, so the JsonWriter must outlive this object. Nothing is written until
    // the first member is added or end is called.
    explicit ObjectWriter(eng::JsonWriter& json) : m_json(json) {}

    /// Starts the member `key`; the caller writes its value next.
    eng::JsonWriter& key(const char* key)
    {
        // The first member opens the brace and later ones bring the separator, so adding a = 1 and
        // b = 2, then end, gives {"a":1, "b":2}. A key must be followed by exactly one value
        // before the next member.
        m_json.raw(m_empty ? "{" : SEPARATOR).key(key);
        m_empty = false;
        return m_json;
    }
    ObjectWriter& add(const char* name, int value)
    {
        key(name).number(value);
        return *this;
    }
    ObjectWriter& add(const char* name, float value)
    {
        key(name).number(value);
        return *this;
    }
    ObjectWriter& add(const char* name, bool value)
    {
        key(name).boolean(value);
        return *this;
    }
    ObjectWriter& add(const char* name, std::string_view value)
    {
        key(name).string(value);
        return *this;
    }
    /// Without it a `const char*` would be taken as a bool.
    ObjectWriter& add(const char* name, const char* value) { return add(name, std::string_view(value)); }
    // No destructor closes the object, so a chain that leaves this out yields a broken row. With
    // no member added the opening brace is still unwritten, hence the pair.
    void end() { m_json.raw(m_empty ? "{}" : "}"); }

private:
    eng::JsonWriter& m_json;
    bool m_empty = true;
};

// The callback gets just the item, so it captures the JsonWriter itself and must write one value
// to that same one.
template <typename Range, typename Write> void writeList(eng::JsonWriter& json, const Range& items, Write write)
{
    json.list(items, write, SEPARATOR);
}

// The numbers carry no names: a reader knows each by its place in toArray, so reordering that
// changes the meaning of the dump.
void writeStat(eng::JsonWriter& json, const TStat& stat)
{
    writeList(json, stat.toArray(), [&](int value) { json.number(value); });
}

void writeSize(eng::JsonWriter& json, const eng::Size& size)
{
    ObjectWriter(json).add("width", size.width).add("height", size.height).end();
}

void writeSkill(eng::JsonWriter& json, const TMobSkillData& skill)
{
    ObjectWriter(json)
        .add("effect", static_cast<int>(skill.effect))
        .add("everyN", skill.everyNTurns)
        .add("probability", skill.probability)
        .add("feverWeight", skill.feverWeight)
        .end();
}

void writeDrops(eng::JsonWriter& json, const std::vector<TDropItemData>& drops)
{
    writeList(json, drops, [&](const TDropItemData& d) {
        ObjectWriter(json)
            .add("item", static_cast<int>(d.item))
            .add("count", d.count)
            .add("probability", d.probability)
            .end();
    });
}

void writeSkin(eng::JsonWriter& json, const TSkinData& s)
{
    // A named row is needed because key returns the JsonWriter, not the row, which ends the chain.
    // The nested writer keeps its own empty flag, so the row's separators stay right afterwards.
    ObjectWriter row(json);
    row.add("skinID", static_cast<int>(s.skinID)).add("name", s.name);
    writeSize(row.key("characterSize"), s.characterSize);
    writeList(row.key("pngFileNames"), s.pngFileNames, [&](const std::string& sheet) { json.string(sheet); });
    row.add("attackType", static_cast<int>(s.attackType))
        .add("range", s.range)
        .add("attackDelay", s.attackDelay)
        .add("moveDelay", s.moveDelay)
        .add("groundType", static_cast<int>(s.groundType))
        .add("attackSound", s.attackSound)
        .add("hitSound", s.hitSound)
        .add("deathSound", s.deathSound)
        .add("characterHeight", s.characterHeight)
        .add("undead", s.undead)
        .add("arrow", static_cast<int>(s.arrow))
        .end();
}

void writeMonster(eng::JsonWriter& json, const TMobData& m)
{
    ObjectWriter row(json);
    // Enums go out as their integer values. The skin is written as its ID, which matches skinID in
    // the skins catalog, or -1 when the monster has none.
    row.add("mobID", static_cast<int>(m.mobID))
        .add("episode", m.episode)
        .add("nameEN", m.nameEN)
        .add("nameKR", m.nameKR)
        .add("skin", m.skin ? static_cast<int>(m.skin->skinID) : -1)
        .add("level", m.level)
        .add("exp", m.exp);
    writeStat(row.key("baseStat"), m.baseStat);
    writeStat(row.key("perLevelStat"), m.perLevelStat);
    writeSkill(row.key("mainSkill"), m.mainSkill);
    writeSkill(row.key("subSkill"), m.subSkill);
    row.add("aiType", static_cast<int>(m.aiType)).add("viewSize", m.viewSize);
    writeDrops(row.key("drops"), m.drops);
    writeDrops(row.key("middleBossDrops"), m.middleBossDrops);
    row.add("isBoss", m.isBoss).add("isEquipable", m.isEquipable).add("isOnlyOneAlive", m.isOnlyOneAlive).end();
}

// A group appears in two views: the entries the manager returns for its ID, then the group
// object's own lists of ordinary and boss monsters with the total weight.
void writeGroup(eng::JsonWriter& json, int id, const CMobGroup& group)
{
    const auto groupID = static_cast<MobGroupID>(id);
    ObjectWriter row(json);
    row.add("mobGroupID", id);
    writeList(row.key("entries"), CMobDataManager::getMobGroupEntries(groupID), [&](const TMobGroupData& e) {
        // An entry whose monster is not found is still written, with isBoss false, since the null
        // check comes before the flag is read.
        const TMobData* mob = CMobDataManager::getMobData(e.mobID);
        ObjectWriter(json)
            .add("mobID", static_cast<int>(e.mobID))
            .add("weight", e.weight)
            .add("isBoss", mob && mob->isBoss)
            .end();
    });
    writeList(row.key("notBossMonsters"), group.getNotBossMonsters(), [&](const TMobGroupData& e) {
        ObjectWriter(json)
            .add("mobID", static_cast<int>(e.mobID))
            .add("weight", e.weight)
            .add("accumulatedWeight", e.accumulatedWeight)
            .end();
    });
    row.add("totalWeight", group.getTotalWeight());
    writeList(row.key("bossMonsters"), group.getBossMonsters(), [&](const TMobGroupData& e) {
        ObjectWriter(json).add("mobID", static_cast<int>(e.mobID)).add("weight", e.weight).end();
    });
    row.end();
}

void writeItem(eng::JsonWriter& json, const TItemData& i)
{
    ObjectWriter row(json);
    row.add("itemID", static_cast<int>(i.itemID))
        .add("icon", i.icon)
        .add("nameEN", i.nameEN)
        .add("nameKR", i.nameKR)
        .add("type", static_cast<int>(i.type));
    writeStat(row.key("stat"), i.stat);
    writeStat(row.key("enchantStat"), i.enchantStat);
    row.add("lvRequired", i.lvRequired)
        .add("isAbandable", i.isAbandable)
        .add("isUsable", i.isUsable)
        .add("isStackable", i.isStackable)
        .add("price", i.price)
        .add("evolution", static_cast<int>(i.evolution))
        .end();
}

void writeEffect(eng::JsonWriter& json, const TEffectData& e)
{
    ObjectWriter(json)
        .add("id", static_cast<int>(e.id))
        .add("name", CEffectDataManager::getEffectName(e.id))
        .add("attribute", static_cast<int>(e.attribute))
        .add("effectType", static_cast<int>(e.effectType))
        .add("eventType", static_cast<int>(e.eventType))
        .add("interval", e.interval)
        .add("life", e.life)
        .add("image", e.image)
        .add("frameSize", e.frameSize)
        .add("frames", e.frames)
        .add("columns", e.columns)
        .add("requireMp", e.requireMp)
        .add("sound", e.sound)
        .end();
}

// The ID comes from the caller because it is the world's index in the list.
void writeWorld(eng::JsonWriter& json, int id, const TWorldData& w)
{
    ObjectWriter row(json);
    row.add("worldID", id).add("act", w.act).add("nameKR", w.nameKR).add("nameEN", w.nameEN).add("tmxName", w.tmxName);
    writeSize(row.key("worldSize"), w.worldSize);
    writeSize(row.key("tmxMaxIndex"), w.tmxMaxIndex);
    row.add("widthInTiles", w.widthInTiles);
    // Three levels are open here: position must end before resurrection, and resurrection before
    // the row takes its next key, or the braces would nest wrongly.
    ObjectWriter resurrection(row.key("resurrection"));
    resurrection.add("world", static_cast<int>(w.resurrection.world));
    ObjectWriter(resurrection.key("position"))
        .add("x", w.resurrection.position.x)
        .add("y", w.resurrection.position.y)
        .end();
    resurrection.end();
    ObjectWriter(row.key("regenMiddleBoss"))
        .add("probability", w.regenMiddleBoss.probability)
        .add("ratio", w.regenMiddleBoss.ratio)
        .end();
    row.add("isSavable", w.isSavable).add("classLvToEnter", w.classLvToEnter).end();
}

/// Each row on a line of its own.
template <typename Write> void writeLine(std::ostream& out, Write write)
{
    // A new writer per row starts with empty text, and the row reaches the stream only once it is
    // complete.
    eng::JsonWriter json;
    write(json);
    out << json.str() << '\n';
}

void dumpSkins(std::ostream& out)
{
    CSkinManager::InitSkins();
    for (const TSkinData& s : CSkinManager::getSkinDatas())
        writeLine(out, [&](eng::JsonWriter& json) { writeSkin(json, s); });
}

void dumpMonsters(std::ostream& out)
{
    CMobDataManager::init();
    for (const TMobData& m : CMobDataManager::getMobDatas())
        writeLine(out, [&](eng::JsonWriter& json) { writeMonster(json, m); });
}

void dumpGroups(std::ostream& out)
{
    CMobDataManager::init();
    // IDs without a group are skipped, so a line's position need not equal its ID; mobGroupID in
    // the row identifies it.
    for (int id = 0; id < MobGroupCount; ++id)
        if (const CMobGroup* group = CMobDataManager::getMobGroup(static_cast<MobGroupID>(id)))
            writeLine(out, [&](eng::JsonWriter& json) { writeGroup(json, id, *group); });
}

void dumpItems(std::ostream& out)
{
    CItemManager::initItem();
    for (const TItemData& i : CItemManager::getItemDatas())
        writeLine(out, [&](eng::JsonWriter& json) { writeItem(json, i); });
}

void dumpEffects(std::ostream& out)
{
    // NoEffect is the exclusive end of the range. IDs with no data produce no line.
    for (int id = 0; id < NoEffect; ++id)
        if (const TEffectData* e = CEffectDataManager::getEffectData(static_cast<EffectID>(id)))
            writeLine(out, [&](eng::JsonWriter& json) { writeEffect(json, *e); });
}

void dumpWorlds(std::ostream& out)
{
    CTmxManager::initWorldData();
    const auto& worlds = CTmxManager::getWorldDatas();
    for (size_t id = 0; id < worlds.size(); ++id)
        writeLine(out, [&](eng::JsonWriter& json) { writeWorld(json, static_cast<int>(id), worlds[id]); });
}

struct Catalog {
    const char* name;
    void (*dump)(std::ostream&);
};

// Both the lookup and the list of names in the error message run over this table, so a new catalog
// needs only its dump function and an entry here.
constexpr Catalog CATALOGS[] = {
    {"skins", dumpSkins}, {"monsters", dumpMonsters}, {"groups", dumpGroups},
    {"items", dumpItems}, {"effects", dumpEffects},   {"worlds", dumpWorlds},
};

} // namespace

// Returns 0 once the catalog is written. An unknown name, compared exactly and by case, leaves the
// stream untouched, logs the accepted names and returns 2.
int dumpCatalog(const std::string& name, std::ostream& out)
{
    for (const Catalog& catalog : CATALOGS) {
        if (name == catalog.name) {
            catalog.dump(out);
            return 0;
        }
    }
    std::string known;
    for (const Catalog& catalog : CATALOGS)
        known += std::string(known.empty() ? "" : ", ") + catalog.name;
    eng::Log::error("--dump-catalog: unknown catalog \"" + name + "\" (expected one of " + known + ")");
    return 2;
}
