/*
 * Counts hits and passes the count to the scene from the third on.
 */
#include "units/CComboManager.h"

#include "scene/ICallToScene.h"

int CComboManager::addCombo()
{
    ++m_count;
    if (m_count >= SHOWN_FROM && m_scene)
        m_scene->displayCombo(m_count);
    return m_count;
}
