/*
 * Lays a field of floor tiles in two waves that together cover the whole grid once. Creation
 * copies the stat and draws the first colour; each wave then spawns its tiles through the catalog,
 * and the tiles do the striking.
 */
#include "effects/FlooringEffect.h"

#include "core/GameRandom.h"
#include "effects/CEffectDataManager.h"
#include "effects/EffectRules.h"

namespace {
constexpr int GRID_TILES = 7;
constexpr float TILE = 32.f;
constexpr int FIRST_WAVE_TICK = 1;
constexpr int SECOND_WAVE_TICK = 10;
} // namespace

FlooringEffect* FlooringEffect::create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat)
{
    FlooringEffect* field = createWithRow<FlooringEffect>(data, ownerTag);
    if (!field)
        return nullptr;
    field->setTeam(team);
    field->setStat(stat);
    field->setRandomFirstSpacingFlooringNode();
    // Reads the element from the row, so it must follow createWithRow.
    field->setFlooringNodeEffectId();
    return field;
}

void FlooringEffect::setRandomFirstSpacingFlooringNode() { m_firstParity = rollGameRandom(0.5); }

void FlooringEffect::setFlooringNodeEffectId() { m_nodeEffectId = floorTileOf(m_data ? m_data->attribute : NoAttribute); }

void FlooringEffect::onTick()
{
    // A row life other than 0 must exceed 10, or the field ends before its second wave.
    if (m_tickCount == FIRST_WAVE_TICK)
        layWave(m_firstParity);
    else if (m_tickCount == SECOND_WAVE_TICK)
        layWave(!m_firstParity);
}

void FlooringEffect::layWave(bool parity)
{
    // The field's position is the centre of the middle tile, three tiles from the first row and
    // column.
    const eng::Vec2 corner = getPosition() - eng::Vec2(3.f * TILE, 3.f * TILE);
    for (int row = 0; row < GRID_TILES; ++row) {
        for (int column = 0; column < GRID_TILES; ++column) {
            // With parity false the even sums pass, 25 tiles including the corners; with true, the
            // other 24.
            if ((row + column + (parity ? 1 : 0)) % 2 != 0)
                continue;
            const eng::Vec2 tile = corner + eng::Vec2(TILE * static_cast<float>(column), TILE * static_cast<float>(row));
            CEffectDataManager::addFlooringNode(m_nodeEffectId, m_ownerTag, m_team, m_stat, tile);
        }
    }
}
