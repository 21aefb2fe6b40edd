/*
 * Ends object lifetimes at zero references, either at once or when the pool drains.
 */
#include "engine/base/Ref.h"

namespace eng {

void Ref::release()
{
    if (--m_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> objects;
    // Swapped out first, since a destructor may autorelease more and grow m_objects mid-loop.
    objects.swap(m_objects);
    for (Ref* object : objects)
        object->release();
}

} // namespace eng
