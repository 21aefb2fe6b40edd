#pragma once
#include <cstddef>
#include <set>
#include <vector>

#include "engine/input/KeyCode.h"

class ICallToScene;
namespace eng {
class Label;
class LayerColor;
class Node;
} // namespace eng

/// The keys and the goal of the game in a box over everything: what each control does with
/// the desktop keys that press it (the dispatcher's key legend, so the player's own bindings
/// show), then what the game asks of the player. The help key opens it; the help key again,
/// Back, Enter, Space or a tap closes it. While it is open the world is paused and no other key
/// press reaches the game; closing resumes the world unless the menu or a dialog was already
/// holding it paused. Its nodes belong to the scene layer; it does not own the scene.
class HelpPanel {
  public:
    static constexpr eng::KeyCode HELP_KEY = eng::KeyCode::F1;
    static constexpr float BOX_WIDTH = 600.f;
    static constexpr float BOX_HEIGHT = 320.f;

    /// Whether a new game (nothing saved yet) opens the panel by itself as the scene starts.
    static void setOpensOnNewGame(bool opens) { s_opensOnNewGame = opens; }
    [[nodiscard]] static bool opensOnNewGame() { return s_opensOnNewGame; }

    /// Builds the hidden panel on the scene layer, above the dialogs.
    void init(ICallToScene* scene);
    /// Writes the texts in the language and with the keys of now, pauses the world and shows.
    void show();
    void hide();
    [[nodiscard]] bool isShown() const { return m_shown; }
    /// A key the scene heard; true when the panel took it, so the scene must not act on it.
    bool onKeyPressed(eng::KeyCode key);
    bool onKeyReleased(eng::KeyCode key);

    /// The white box, in the window; null before init.
    [[nodiscard]] const eng::LayerColor* getBox() const { return m_box; }
    /// Every text of the box, for layout checks.
    [[nodiscard]] std::vector<const eng::Label*> getLabels() const;

  private:
    /// One line of the key list: the control and its keys.
    struct TRowLabels {
        eng::Label* control = nullptr;
        eng::Label* keys = nullptr;
    };

    /// The names of the keys of row `row`, cut short with "…" where they would not fit.
    void writeKeyNames(eng::Label* label, std::size_t row) const;

    ICallToScene* m_scene = nullptr;
    eng::Node* m_root = nullptr;
    eng::LayerColor* m_box = nullptr;
    eng::Label* m_title = nullptr;
    eng::Label* m_keysHeading = nullptr;
    eng::Label* m_goalHeading = nullptr;
    eng::Label* m_goal = nullptr;
    eng::Label* m_closing = nullptr;
    std::vector<TRowLabels> m_rows;
    bool m_shown = false;
    /// Whether closing gives the world back its run: it was running when the panel opened.
    bool m_resumesOnHide = false;
    /// Keys whose press the panel took: their releases are its too.
    std::set<eng::KeyCode> m_takenKeys;

    static bool s_opensOnNewGame;
};
