#include "dev/dump/CatalogDump.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "effects/CEffectDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "world/CTmxManager.h"

namespace {

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                quoted += escaped;
            } else {
                quoted += c; // UTF-8 passes through
            }
        }
    }
    return quoted + '"';
}

// The shortest text that reads back as the same float: 0.17f prints as 0.17.
std::string jsonNumber(float value)
{
    char text[32];
    return std::string(text, eng::writeShortest(text, text + sizeof text, value));
}

std::string jsonNumber(int value) { return std::to_string(value); }
std::string jsonBool(bool value) { return value ? "true" : "false"; }

/// Builds one JSON object, members in the order they are added.
class JsonObject {
public:
    JsonObject& raw(const char* key, const std::string& json)
    {
        m_text += (m_text.empty() ? "{" : ", ");
        m_text += jsonString(key) + ":" + json;
        return *this;
    }
    JsonObject& add(const char* key, int value) { return raw(key, jsonNumber(value)); }
    JsonObject& add(const char* key, float value) { return raw(key, jsonNumber(value)); }
    JsonObject& add(const char* key, bool value) { return raw(key, jsonBool(value)); }
    JsonObject& add(const char* key, const std::string& value) { return raw(key, jsonString(value)); }
    JsonObject& add(const char* key, const char* value) { return raw(key, jsonString(value)); }
    [[nodiscard]] std::string str() const { return m_text.empty() ? "{}" : m_text + "}"; }

private:
    std::string m_text;
};

template <typename T, typename ToJson>
std::string jsonArray(const std::vector<T>& values, ToJson toJson)
{
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + toJson(values[i]);
    return text + "]";
}

std::string jsonStat(const TStat& stat)
{
    const auto values = stat.toArray();
    return jsonArray(std::vector<int>(values.begin(), values.end()), [](int v) { return jsonNumber(v); });
}

std::string jsonSize(const eng::Size& size)
{
    return JsonObject().add("width", size.width).add("height", size.height).str();
}

std::string jsonSkill(const TMobSkillData& skill)
{
    return JsonObject()
        .add("effect", static_cast<int>(skill.effect))
        .add("everyN", skill.everyNTurns)
        .add("probability", skill.probability)
        .add("feverWeight", skill.feverWeight)
        .str();
}

std::string jsonDrops(const std::vector<TDropItemData>& drops)
{
    return jsonArray(drops, [](const TDropItemData& d) {
        return JsonObject()
            .add("item", static_cast<int>(d.item))
            .add("count", d.count)
            .add("probability", d.probability)
            .str();
    });
}

void dumpSkins(std::ostream& out)
{
    CSkinManager::InitSkins();
    for (const TSkinData& s : CSkinManager::getSkinDatas()) {
        const std::vector<std::string> sheets(s.pngFileNames.begin(), s.pngFileNames.end());
        out << JsonObject()
                   .add("skinID", static_cast<int>(s.skinID))
                   .add("name", s.name)
                   .raw("characterSize", jsonSize(s.characterSize))
                   .raw("pngFileNames", jsonArray(sheets, jsonString))
                   .add("attackType", static_cast<int>(s.attackType))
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
                   .str()
            << '\n';
    }
}

void dumpMonsters(std::ostream& out)
{
    CMobDataManager::init();
    for (const TMobData& m : CMobDataManager::getMobDatas()) {
        out << JsonObject()
                   .add("mobID", static_cast<int>(m.mobID))
                   .add("episode", m.episode)
                   .add("nameEN", m.nameEN)
                   .add("nameKR", m.nameKR)
                   .add("skin", m.skin ? static_cast<int>(m.skin->skinID) : -1)
                   .add("level", m.level)
                   .add("exp", m.exp)
                   .raw("baseStat", jsonStat(m.baseStat))
                   .raw("perLevelStat", jsonStat(m.perLevelStat))
                   .raw("mainSkill", jsonSkill(m.mainSkill))
                   .raw("subSkill", jsonSkill(m.subSkill))
                   .add("aiType", static_cast<int>(m.aiType))
                   .add("viewSize", m.viewSize)
                   .raw("drops", jsonDrops(m.drops))
                   .raw("middleBossDrops", jsonDrops(m.middleBossDrops))
                   .add("isBoss", m.isBoss)
                   .add("isEquipable", m.isEquipable)
                   .add("isOnlyOneAlive", m.isOnlyOneAlive)
                   .str()
            << '\n';
    }
}

void dumpGroups(std::ostream& out)
{
    CMobDataManager::init();
    const auto entryJson = [](const TMobGroupData& e) {
        const TMobData* mob = CMobDataManager::getMobData(e.mobID);
        return JsonObject()
            .add("mobID", static_cast<int>(e.mobID))
            .add("weight", e.weight)
            .add("isBoss", mob && mob->isBoss)
            .str();
    };
    const auto weightedJson = [](const TMobGroupData& e) {
        return JsonObject()
            .add("mobID", static_cast<int>(e.mobID))
            .add("weight", e.weight)
            .add("accumulatedWeight", e.accumulatedWeight)
            .str();
    };
    const auto bossJson = [](const TMobGroupData& e) {
        return JsonObject().add("mobID", static_cast<int>(e.mobID)).add("weight", e.weight).str();
    };
    for (int id = 0; id < MobGroupCount; ++id) {
        const auto groupID = static_cast<MobGroupID>(id);
        const CMobGroup* group = CMobDataManager::getMobGroup(groupID);
        if (!group)
            continue;
        out << JsonObject()
                   .add("mobGroupID", id)
                   .raw("entries", jsonArray(CMobDataManager::getMobGroupEntries(groupID), entryJson))
                   .raw("notBossMonsters", jsonArray(group->getNotBossMonsters(), weightedJson))
                   .add("totalWeight", group->getTotalWeight())
                   .raw("bossMonsters", jsonArray(group->getBossMonsters(), bossJson))
                   .str()
            << '\n';
    }
}

void dumpItems(std::ostream& out)
{
    CItemManager::initItem();
    for (const TItemData& i : CItemManager::getItemDatas()) {
        out << JsonObject()
                   .add("itemID", static_cast<int>(i.itemID))
                   .add("icon", i.icon)
                   .add("nameEN", i.nameEN)
                   .add("nameKR", i.nameKR)
                   .add("type", static_cast<int>(i.type))
                   .raw("stat", jsonStat(i.stat))
                   .raw("enchantStat", jsonStat(i.enchantStat))
                   .add("lvRequired", i.lvRequired)
                   .add("isAbandable", i.isAbandable)
                   .add("isUsable", i.isUsable)
                   .add("isStackable", i.isStackable)
                   .add("price", i.price)
                   .add("evolution", static_cast<int>(i.evolution))
                   .str()
            << '\n';
    }
}

void dumpEffects(std::ostream& out)
{
    for (int id = 0; id < NoEffect; ++id) {
        const TEffectData* e = CEffectDataManager::getEffectData(static_cast<EffectID>(id));
        if (!e)
            continue;
        out << JsonObject()
                   .add("id", static_cast<int>(e->id))
                   .add("name", CEffectDataManager::getEffectName(e->id))
                   .add("attribute", static_cast<int>(e->attribute))
                   .add("effectType", static_cast<int>(e->effectType))
                   .add("eventType", static_cast<int>(e->eventType))
                   .add("interval", e->interval)
                   .add("life", e->life)
                   .add("image", e->image)
                   .add("frameSize", e->frameSize)
                   .add("frames", e->frames)
                   .add("columns", e->columns)
                   .add("requireMp", e->requireMp)
                   .add("sound", e->sound)
                   .str()
            << '\n';
    }
}

void dumpWorlds(std::ostream& out)
{
    CTmxManager::initWorldData();
    const auto& worlds = CTmxManager::getWorldDatas();
    for (size_t id = 0; id < worlds.size(); ++id) {
        const TWorldData& w = worlds[id];
        const std::string position =
            JsonObject().add("x", w.resurrection.position.x).add("y", w.resurrection.position.y).str();
        out << JsonObject()
                   .add("worldID", static_cast<int>(id))
                   .add("act", w.act)
                   .add("nameKR", w.nameKR)
                   .add("nameEN", w.nameEN)
                   .add("tmxName", w.tmxName)
                   .raw("worldSize", jsonSize(w.worldSize))
                   .raw("tmxMaxIndex", jsonSize(w.tmxMaxIndex))
                   .add("widthInTiles", w.widthInTiles)
                   .raw("resurrection", JsonObject()
                                            .add("world", static_cast<int>(w.resurrection.world))
                                            .raw("position", position)
                                            .str())
                   .raw("regenMiddleBoss", JsonObject()
                                               .add("probability", w.regenMiddleBoss.probability)
                                               .add("ratio", w.regenMiddleBoss.ratio)
                                               .str())
                   .add("isSavable", w.isSavable)
                   .add("classLvToEnter", w.classLvToEnter)
                   .str()
            << '\n';
    }
}

struct Catalog {
    const char* name;
    void (*dump)(std::ostream&);
};

constexpr Catalog CATALOGS[] = {
    {"skins", dumpSkins}, {"monsters", dumpMonsters}, {"groups", dumpGroups},
    {"items", dumpItems}, {"effects", dumpEffects},   {"worlds", dumpWorlds},
};

} // namespace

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
