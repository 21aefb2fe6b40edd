/*
 * Tracks at most one boss fight at a time and turns its outcome into per-kind damage factors.
 * Repeated calls to observe open a fight, refresh its latest HP and close it through finish, which
 * updates the tally kept for that kind. correct hands the learned factors to the next forecast's
 * support, and describe prints the tallies. The forecast stored when a fight opens is the one its
 * outcome is measured against.
 */
#include "dev/bots/PlaythroughFights.h"

#include <algorithm>
#include <sstream>

#include "catalogs/CMobDataManager.h"
#include "units/UnitSprite.h"

namespace {

/// A boss out of the fight this long has been left (or has left).
constexpr double SECONDS_TO_BREAK_OFF = 5.0;
/// Fights shorter than this teach nothing about rates.
constexpr double SECONDS_TO_LEARN = 3.0;
/// Each fight moves a factor halfway towards what it showed, within these bounds.
constexpr float LEARNING_RATE = 0.5f;
// The lower bound stays above zero because learn multiplies by the old factor: a factor of zero
// could never grow again.
constexpr float MIN_FACTOR = 0.2f;
constexpr float MAX_FACTOR = 5.f;

// Treats the expected rate as already scaled by the current factor, so seen over expected corrects
// that factor instead of replacing it. From factor 1, with 20 seen against 10 expected, the fight
// shows 2 and the result is 1.5.
float learn(float factor, float seen, float expected)
{
    if (expected <= 0.f)
        return factor;
    // A side that ended with more HP than it began can give a negative rate, which counts as zero
    // damage.
    const float shown = factor * std::max(0.f, seen) / expected;
    return std::clamp(factor + LEARNING_RATE * (shown - factor), MIN_FACTOR, MAX_FACTOR);
}

std::string nameOf(int kind)
{
    const TMobData* data = CMobDataManager::getMobData(static_cast<MobID>(kind));
    return data ? data->nameEN : "?";
}

} // namespace

void PlaythroughFights::observe(UnitSprite& hero, UnitSprite* boss, const std::vector<UnitSprite*>& units,
                                double seconds, const PlaythroughCombat::Forecast& forecast)
{
    if (m_running) {
        Running& fight = *m_running;
        // The fight remembers the boss by tag, not by pointer, so a unit that has left the list is
        // never dereferenced.
        const auto unit = std::find_if(units.begin(), units.end(), [&](UnitSprite* u) { return u->getTag() == fight.tag; });
        fight.heroHp = hero.getHp();
        if (unit != units.end())
            fight.bossHp = (*unit)->getHp();
        // The boss's death is tested first, so a fight in which both fall counts as won.
        if (unit != units.end() && !(*unit)->isAlive())
            finish(End::Won);
        else if (!hero.isAlive())
            finish(End::Lost);
        else if (boss == (unit != units.end() ? *unit : nullptr))
            fight.lastEngaged = seconds;
        else if (seconds - fight.lastEngaged > SECONDS_TO_BREAK_OFF || unit == units.end())
            finish(End::BrokeOff);
    }
    // The values fill Running by position and must follow the order of its fields. Each HP goes in
    // twice, as the starting value and as the latest one.
    if (!m_running && boss && boss->getMobData())
        m_running = Running{boss->getTag(),
                            boss->getMobData()->mobID,
                            seconds,
                            seconds,
                            boss->getHp(),
                            boss->getHp(),
                            boss->getStatManager().getRecoverHP(),
                            hero.getHp(),
                            hero.getHp(),
                            hero.getMaxHp(),
                            hero.getStatManager().getRecoverHP(),
                            hero.getDamage(),
                            forecast};
}

void PlaythroughFights::finish(End end)
{
    // Copied before the reset, since the rest of the method still reads the fight.
    const Running fight = *m_running;
    m_running.reset();
    Learned& kind = m_byKind[fight.kind];
    ++kind.fights;
    kind.wins += end == End::Won ? 1 : 0;
    kind.losses += end == End::Lost ? 1 : 0;
    // Time runs to the last engaged moment, so the wait before a fight counts as broken off is
    // left out.
    const float length = float(fight.lastEngaged - fight.start);
    const int bossHpEnd = end == End::Won ? 0 : fight.bossHp;
    const int heroHpEnd = end == End::Lost ? 0 : fight.heroHp;
    // Only a fight fought to its end says what the rates are: one broken off may have been
    // the pets' alone.
    if (end != End::BrokeOff && length >= SECONDS_TO_LEARN) {
        // HP lost per second is net of recovery, so recovery is added back to get the damage
        // dealt. A boss going from 300 to 0 in 10 seconds while recovering 2 a second took 32 a
        // second.
        const float dealt = float(fight.bossHpStart - bossHpEnd) / length + float(fight.bossRecovery);
        const float taken = float(fight.heroHpStart - heroHpEnd) / length + float(fight.heroRecovery);
        kind.dealtFactor = learn(kind.dealtFactor, dealt, fight.forecast.heroDamagePerSecond);
        kind.takenFactor = learn(kind.takenFactor, taken, fight.forecast.monsterDamagePerSecond);
    }
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(0);
    out << (end == End::Won ? "won" : end == End::Lost ? "lost" : "broke off") << " in " << length << " s: hero HP "
        << fight.heroHpStart << "/" << fight.heroMaxHp << " → " << heroHpEnd << ", blow " << fight.blow << ", boss HP "
        << fight.bossHpStart << " → " << bossHpEnd << "; forecast " << fight.forecast.heroDamagePerSecond
        << " dealt and " << fight.forecast.monsterDamagePerSecond << " taken a second";
    kind.last = out.str();
}

void PlaythroughFights::correct(int kind, PlaythroughCombat::Support& support) const
{
    // A kind never fought leaves the support's factors as the caller set them.
    const auto learned = m_byKind.find(kind);
    if (learned == m_byKind.end())
        return;
    support.dealtFactor = learned->second.dealtFactor;
    support.takenFactor = learned->second.takenFactor;
}

std::string PlaythroughFights::describe() const
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    for (const auto& [kind, learned] : m_byKind)
        out << "  " << nameOf(kind) << ": " << learned.fights << " fights, " << learned.wins << " won, "
            << learned.losses << " lost; factors dealt " << learned.dealtFactor << ", taken " << learned.takenFactor
            << "; last " << learned.last << "\n";
    return out.str();
}
