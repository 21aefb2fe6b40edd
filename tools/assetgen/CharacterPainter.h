#pragma once

#include "CharacterLook.h"

#include <cairo.h>

/// Sheet rows from the top, as the game reads them.
enum class Facing { North, South, West, East };
enum class Motion { Hold, Move, Attack };

/// Paints one 128 × 128 animation frame of a look. The game anchors a unit at (0.5, 0.3125) of
/// its frame, so the tile centre is 40 px above the frame's bottom; feet stand just below it.
/// Does not own the look.
class CharacterPainter {
public:
    static constexpr int kFrame = 128;
    static constexpr double kFeetY = 96;   ///< feet line, px from the frame's top

    explicit CharacterPainter(const CharacterLook& look) : look_(look) {}

    /// Paints the frame with its top-left corner at the context's origin.
    void paint(cairo_t* cr, Facing facing, Motion motion, int frame) const;

private:
    struct Pose;
    struct Frame;

    [[nodiscard]] Pose poseFor(Facing facing, Motion motion, int frame) const;
    void paintFacing(cairo_t* cr, const Pose& pose) const;

    void paintHumanoid(cairo_t* cr, const Pose& pose) const;
    void paintSlime(cairo_t* cr, const Pose& pose) const;
    void paintMushroom(cairo_t* cr, const Pose& pose) const;

    void paintLegs(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintTrunk(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintArm(cairo_t* cr, const Frame& f, double sx, double sy, double hx, double hy, bool sleeve) const;
    void paintHead(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintFace(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintHat(cairo_t* cr, const Pose& pose, const Frame& f, bool front) const;
    void paintCape(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintTail(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintBackpack(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintShield(cairo_t* cr, double x, double y, double size) const;
    void paintWeapon(cairo_t* cr, const Pose& pose, const Frame& f, double hx, double hy, double angle) const;
    void paintBow(cairo_t* cr, const Pose& pose, const Frame& f) const;
    void paintEyes(cairo_t* cr, const Pose& pose, double cx, double cy, double spread, double size,
                   const art::Color& iris) const;

    const CharacterLook& look_;
};
