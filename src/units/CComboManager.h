#pragma once

class ICallToScene;

/// Counts the hero's consecutive hits; the scene shows counts of three and more. Owned by the
/// scene by value; does not own the scene.
class CComboManager {
public:
    static constexpr int SHOWN_FROM = 3;

    void init(ICallToScene* scene) { m_scene = scene; }
    /// One more hit; returns the new count.
    int addCombo();
    void clearCombo() { m_count = 0; }
    [[nodiscard]] int getCombo() const { return m_count; }

private:
    ICallToScene* m_scene = nullptr;
    int m_count = 0;
};
