#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

/// Intrusive reference count shared by every engine object that lives in the scene graph.
/// A new Ref starts with one reference owned by whoever called `new`; `autorelease()` hands that
/// reference to the current AutoreleasePool, which releases it at the end of the frame.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_referenceCount; }
    /// Drops one reference; deletes the object when none remain.
    void release();
    /// Schedules one release for the next pool drain and returns this.
    Ref* autorelease();
    [[nodiscard]] uint32_t getReferenceCount() const { return m_referenceCount; }

private:
    uint32_t m_referenceCount = 1;
};

/// Holds the references handed over by `autorelease()` until `drain()`, which the Director
/// calls at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object) { m_objects.push_back(object); }
    /// Releases every object added since the last drain (objects added while draining wait).
    void drain();
    [[nodiscard]] size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

/// Owning smart pointer for holders outside the scene graph (retains on construction).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_ptr, o.m_ptr); return *this; }
    ~RefPtr() { if (m_ptr) m_ptr->release(); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }

private:
    T* m_ptr = nullptr;
};

/// Allocates T, runs `init(args...)`, autoreleases it; null when init fails.
template <class T, class... Args>
T* createRef(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
