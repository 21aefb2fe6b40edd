#include "world/CTmxManager.h"

#include <cstdio>

std::vector<TWorldData> CTmxManager::s_worldDatas;

namespace {
TResurrectionPositionData resurrection(int world, float x, float y)
{
    return {static_cast<WorldID>(world), eng::Vec2(x, y)};
}
} // namespace

void CTmxManager::initWorldData()
{
    if (!s_worldDatas.empty())
        return;
    // A world that sends its dead to another world uses that world's point; the (0, 0)
    // points are never read.
    s_worldDatas = {
        TWorldData(0, "초원", "Prairie", "epi1_town", eng::Size(5120.f, 1024.f), resurrection(0, 336.f, 528.f), TRegenMiddleBoss{0.f, 1.0f}, true, 0), // 0
        TWorldData(0, "던전 1층", "Dungeon 1 floor", "epi1_dungeon_1", eng::Size(2048.f, 2048.f), resurrection(0, 0.f, 0.f), TRegenMiddleBoss{0.f, 1.0f}, true, 10), // 1
        TWorldData(0, "던전 2층", "Dungeon 2 floor", "epi1_dungeon_2", eng::Size(2048.f, 2048.f), resurrection(0, 0.f, 0.f), TRegenMiddleBoss{1.0f, 2.0f}, true, 10), // 2
        TWorldData(0, "신전", "Temple", "epi1_temple", eng::Size(1024.f, 1024.f), resurrection(0, 0.f, 0.f), TRegenMiddleBoss{0.f, 1.0f}, true, 20), // 3
        TWorldData(1, "숲", "Forest", "epi2_forest", eng::Size(3072.f, 2048.f), resurrection(4, 400.f, 368.f), TRegenMiddleBoss{0.f, 1.0f}, true, 0), // 4
        TWorldData(1, "오래된 사원 입구", "Old temple entrance", "epi2_oldTempleEntrance", eng::Size(1024.f, 3072.f), resurrection(4, 0.f, 0.f), TRegenMiddleBoss{0.f, 1.0f}, true, 30), // 5
        TWorldData(1, "오래된 사원", "old temple", "epi2_oldTemple", eng::Size(2048.f, 2048.f), resurrection(4, 0.f, 0.f), TRegenMiddleBoss{1.0f, 1.3f}, true, 35), // 6
        TWorldData(1, "묘지", "Cemetery", "epi2_cemetery", eng::Size(2048.f, 2048.f), resurrection(4, 0.f, 0.f), TRegenMiddleBoss{0.f, 1.0f}, true, 40), // 7
        TWorldData(1, "깊숙한 묘지", "Deep cemetery", "epi2_deepCemetery", eng::Size(2048.f, 2048.f), resurrection(4, 0.f, 0.f), TRegenMiddleBoss{1.0f, 2.0f}, true, 50), // 8
    };
}

const TWorldData* CTmxManager::getWorldData(WorldID id)
{
    if (id < 0 || static_cast<size_t>(id) >= s_worldDatas.size())
        return nullptr;
    return &s_worldDatas[static_cast<size_t>(id)];
}

const std::vector<TWorldData>& CTmxManager::getWorldDatas() { return s_worldDatas; }

std::string CTmxManager::makeTmxFileName(const std::string& tmxName, const eng::Vec2& chunk)
{
    char indices[32];
    std::snprintf(indices, sizeof indices, "_%03d%03d.tmx", static_cast<int>(chunk.x),
                  static_cast<int>(chunk.y));
    return "TileMaps/" + tmxName + indices;
}
