/*
 * Keeps one list of key-and-source holds and derives the game's key events from changes to it. The
 * three release methods differ only in the test they pass to releaseWhere, which erases the
 * matching holds and rolls arrows over. Events are returned, not sent, so the caller has to
 * deliver them in order.
 */
#include "engine/backend/sdl/HeldKeys.h"

#include <algorithm>

namespace eng {

bool HeldKeys::isArrow(KeyCode key)
{
    return key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::Up || key == KeyCode::Down;
}

bool HeldKeys::isHeld(KeyCode key) const
{
    return std::any_of(m_holds.begin(), m_holds.end(), [key](const Hold& h) { return h.key == key; });
}

std::vector<KeyEvent> HeldKeys::press(KeyCode key, Source source)
{
    const auto same = [&](const Hold& h) { return h.key == key && h.source == source; };
    if (std::any_of(m_holds.begin(), m_holds.end(), same))
        return {};
    m_holds.push_back({key, source});
    // A second source pressing a held key is still a press the player made: the hero turns to it.
    return {{key, true}};
}

template <typename Matches>
std::vector<KeyEvent> HeldKeys::releaseWhere(Matches matches)
{
    std::vector<KeyEvent> events;
    bool arrowReleased = false;
    for (auto it = m_holds.end(); it != m_holds.begin();) {
        --it;
        if (!matches(*it))
            continue;
        const KeyCode key = it->key;
        it = m_holds.erase(it);
        // The hold is erased first, so isHeld sees only the others: with Left held by two sources,
        // the first release gives no event.
        if (!isHeld(key)) {
            events.push_back({key, false});
            arrowReleased = arrowReleased || isArrow(key);
        }
    }
    if (!arrowReleased)
        return events;
    // With Up held, then Right, releasing Right yields Right released, Up pressed.
    const auto newest = std::find_if(m_holds.rbegin(), m_holds.rend(), [](const Hold& h) { return isArrow(h.key); });
    if (newest != m_holds.rend())
        events.push_back({newest->key, true});
    return events;
}

std::vector<KeyEvent> HeldKeys::release(KeyCode key, Source source)
{
    return releaseWhere([&](const Hold& h) { return h.key == key && h.source == source; });
}

std::vector<KeyEvent> HeldKeys::releaseSource(Source source)
{
    return releaseWhere([source](const Hold& h) { return h.source == source; });
}

std::vector<KeyEvent> HeldKeys::releaseAll()
{
    return releaseWhere([](const Hold&) { return true; });
}

} // namespace eng
