#include "units/CAStarManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/GameRandom.h"
#include "engine/base/Log.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
/// Bits of an open key that hold the pool index.
constexpr int NODE_BITS = 16;
constexpr long long NODE_MASK = (1 << NODE_BITS) - 1;
static_assert(CAStarManager::POOL_SIZE <= NODE_MASK);

int manhattan(const eng::Vec2& a, const eng::Vec2& b)
{
    return static_cast<int>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y));
}

/// Spreads every input bit over the whole word (the finaliser of MurmurHash3): tile centres
/// differ only in a few high bits of their floats.
std::uint32_t mixBits(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

/// Hashes the exact coordinates, so equal positions always meet in one probe chain (adding 0
/// makes −0 and +0, which compare equal, hash alike).
size_t hashPosition(const eng::Vec2& position)
{
    // memcpy rather than bit_cast, which not every supported C++ library has yet.
    const auto bitsOf = [](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    const auto x = bitsOf(position.x + 0.f);
    const auto y = bitsOf(position.y + 0.f);
    return mixBits(x ^ mixBits(y));
}
} // namespace

void AStarNode::Init() { *this = AStarNode(); }

void AStarNode::Set(AStarNode* parent_, const eng::Vec2& start, const eng::Vec2& goal,
                    const eng::Vec2& position_, Direction direction_)
{
    parent = parent_;
    direction = direction_;
    position = position_;
    g = manhattan(position, start);
    h = manhattan(position, goal);
    f = g + h;
}

void CAStarManager::init(ICallToScene* scene)
{
    m_scene = scene;
    m_pool.assign(POOL_SIZE, AStarNode());
    m_openHeap.clear();
    m_openHeap.reserve(POOL_SIZE);
    m_seen.assign(TABLE_SIZE, SeenTile());
    m_stamp = 0;
    m_poolIndex = 0;
}

Direction CAStarManager::getNextDir(UnitSprite* unit, UnitSprite* target)
{
    if (!unit || !target)
        return NoDirection;
    if (!m_scene) {
        eng::Log::error("CAStarManager: path search asked before init; no step given");
        return NoDirection;
    }
    Start();
    m_start = unit->getCoordPosition();
    m_goal = target->getCoordPosition();
    m_groundType = unit->getGroundType();
    AStarNode* first = getNextNode();
    first->Set(nullptr, m_start, m_goal, m_start, NoDirection);
    m_current = first;
    addSeen(findSlot(m_start), m_start, 0, true);
    while (Next()) {
    }
    End();
    return m_result;
}

void CAStarManager::Start()
{
    m_openHeap.clear();
    m_current = nullptr;
    m_iterations = 0;
    m_result = NoDirection;
    m_start = eng::Vec2();
    m_goal = eng::Vec2();
    // Nodes past the last search's count were never touched since they were cleared.
    for (int i = 0; i < m_poolIndex; ++i)
        m_pool[static_cast<size_t>(i)].Init();
    m_poolIndex = 0;
    // A new stamp empties the tile table at once; only a wrapped stamp needs a real clear.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), SeenTile());
        m_stamp = 1;
    }
}

bool CAStarManager::Next()
{
    // The first direction examined is drawn, so ties between equally good steps go either way.
    const int first = std::min(static_cast<int>(drawGameRandom() * 4.0), 3);
    // The current node is the heap's best; it leaves the heap before its neighbours join, as
    // one of them may come out before it. Its tile reads as open until the expansion is done.
    popBestOpen();
    for (int i = 0; i < 4; ++i) {
        const auto direction = static_cast<Direction>((first + i) % 4);
        const eng::Vec2 position = m_current->position + s_vtDirections[direction];
        if (position == m_goal) {
            // The goal's own tile is never tested: the target stands on it.
            m_result = firstStepToCurrent();
            return false;
        }
        SeenTile& slot = findSlot(position);
        if (slot.stamp == m_stamp)
            continue;
        AStarNode* node = getNextNode();
        if (!node) {
            m_result = NoDirection;
            return false;
        }
        node->Set(m_current, m_start, m_goal, position, direction);
        addSeen(slot, position, m_poolIndex - 1, m_scene->isMovableToPoint(nullptr, position, m_groundType));
    }
    findSlot(m_current->position).open = false;
    if (!m_openHeap.empty())
        m_current = &m_pool[static_cast<size_t>(m_openHeap.front() & NODE_MASK)];
    ++m_iterations;
    // The bound is a count of expansions: the 150th is the last.
    return m_iterations < MAX_ITERATIONS && !m_openHeap.empty();
}

CAStarManager::SeenTile& CAStarManager::findSlot(const eng::Vec2& position)
{
    // Linear probing; a search writes at most POOL_SIZE slots, well under the table size, so an
    // empty slot always ends the probe.
    size_t index = hashPosition(position) & (TABLE_SIZE - 1);
    while (m_seen[index].stamp == m_stamp && m_seen[index].position != position)
        index = (index + 1) & (TABLE_SIZE - 1);
    return m_seen[index];
}

void CAStarManager::addSeen(SeenTile& slot, const eng::Vec2& position, int node, bool open)
{
    slot = SeenTile{m_stamp, position, static_cast<short>(node), open};
    if (!open)
        return;
    const OpenKey key = (OpenKey{m_pool[static_cast<size_t>(node)].f} << NODE_BITS) | node;
    m_openHeap.push_back(key);
    std::push_heap(m_openHeap.begin(), m_openHeap.end(), std::greater<>());
}

void CAStarManager::popBestOpen()
{
    std::pop_heap(m_openHeap.begin(), m_openHeap.end(), std::greater<>());
    m_openHeap.pop_back();
}

Direction CAStarManager::firstStepToCurrent() const
{
    if (!m_current->parent)
        return NoDirection; // the goal is a neighbour of the start: no step to take
    const AStarNode* node = m_current;
    while (node->parent->parent)
        node = node->parent;
    return node->direction;
}

AStarNode* CAStarManager::getNextNode()
{
    if (m_poolIndex >= static_cast<int>(m_pool.size()))
        return nullptr;
    return &m_pool[static_cast<size_t>(m_poolIndex++)];
}

AStarNode* CAStarManager::findInList(const eng::Vec2& position, bool open)
{
    const SeenTile& slot = findSlot(position);
    if (slot.stamp != m_stamp || slot.open != open)
        return nullptr;
    return &m_pool[static_cast<size_t>(slot.node)];
}

AStarNode* CAStarManager::getNodeInOpenList(const eng::Vec2& position) { return findInList(position, true); }

AStarNode* CAStarManager::getNodeInCloseList(const eng::Vec2& position) { return findInList(position, false); }
