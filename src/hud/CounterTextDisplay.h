#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Label.h"

class ICallToScene;

/// A counter text on the front UI node (the combo, the multi-shot) that pops up at its home
/// position, lingers a second, then drifts up as it fades. Shown only while the player's
/// setting for these counters is on. Holds its label by reference; does not own the scene.
class CounterTextDisplay {
public:
    /// The blank, hidden label at the home position, added to the scene's front UI node.
    void init(ICallToScene* scene);
    [[nodiscard]] eng::Label* getLabel() const { return m_label.get(); }

protected:
    CounterTextDisplay(const eng::Vec2& home, const eng::Color3B& color) : m_home(home), m_color(color) {}
    /// Cuts any running text short and plays `text` from the start.
    void show(const std::string& text);

private:
    eng::Vec2 m_home;
    eng::Color3B m_color;
    eng::RefPtr<eng::Label> m_label;
};
