#pragma once

namespace eng {

/// A control the keyboard focus can rest on (see FocusRing): a node that a tap would make act.
/// Mixed into Node subclasses.
class Focusable {
  public:
    virtual ~Focusable() = default;
    /// Whether a tap on it would act now; the ring checks on its own that it and its ancestors
    /// are visible.
    [[nodiscard]] virtual bool acceptsFocus() const = 0;
    /// Does what a tap on it does.
    virtual void pressByFocus() = 0;
};

} // namespace eng
