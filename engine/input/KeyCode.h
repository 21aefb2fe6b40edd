#pragma once

namespace eng {

/// The keys the game reads. Backends map their own keys onto these (Escape and Backspace are
/// Back, Shift+Tab is BackTab); keys they keep for themselves (F11, Alt+Enter) never arrive.
enum class KeyCode {
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Back, Enter, Space, F5, F1, Tab, BackTab,
};

} // namespace eng
