/*
 * Paints one animation frame of a creature into a cairo context, as layers of simple shapes built
 * from a CharacterLook. paint() turns facing, motion and frame number into a Pose, moves the
 * origin to the ground between the feet and lets paintFacing() pick one of three painters by body
 * plan. The humanoid painter derives a Frame of body measures and hands it, with the Pose, to the
 * painters of the parts; slimes and mushrooms measure themselves, and mushrooms borrow the weapon
 * and hat painters. Later shapes cover earlier ones, so the order of calls decides what is in
 * front. Nothing is remembered between frames.
 */
#include "CharacterPainter.h"

#include "Paint.h"

#include <algorithm>
#include <cmath>

using art::Color;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Cairo takes radians, while the tables and calls here are written in degrees. Cairo angles start
// at +x and grow towards +y, which is down on screen, so deg(90) points down and an arc from
// deg(20) to deg(160) sags like a smile.
constexpr double deg(double d) { return d * kPi / 180.0; }
const Color kInk = Color::hex(0x24161a);
const Color kWood = Color::hex(0x7a5230);
const Color kShadowTone = Color::hex(0x1a1020);

} // namespace

// Filled once per painted frame by poseFor() and only read after that. The defaults describe a
// figure standing still. Painters test attack >= 0 before they use it as a table index, so -1 has
// to stay the value for "not attacking".
struct CharacterPainter::Pose {
    Facing facing = Facing::South;   ///< North, South or West: East is painted as a mirrored West
    Motion motion = Motion::Hold;
    int frame = 0;
    int attack = -1;        ///< attack frame 0 … 3, or -1
    double bob = 0;         ///< vertical offset of the upper body, px (negative: up)
    double legSwing = 0;    ///< -1 … 1: which leg is forward
    double armSwing = 0;    ///< -1 … 1
    double lunge = 0;       ///< px towards the facing
};

// Measures in pixels, with the feet at y = 0 and y growing downwards: H, R and the widths are
// positive lengths, while headY, torsoTop and hipY are positions above the ground and so negative.
// paintHumanoid() fills in the whole struct; paintMushroom() sets just the fields that the painter
// it borrows reads and leaves the others at 0.
struct CharacterPainter::Frame {
    double H = 0;         ///< feet to the top of the head
    double R = 0;         ///< head radius
    double W = 0;         ///< trunk width
    double headY = 0;
    double torsoTop = 0;
    double hipY = 0;
    double legW = 0;
    double armW = 0;
    double dirX = 0, dirY = 0;   ///< the facing on screen
};

// Looks up the offsets for one frame. Each motion has four frames and each table four entries, so
// frame must be 0 to 3. Fields that a motion doesn't set keep their defaults, which is why legs
// and arms rest during Hold and Attack.
CharacterPainter::Pose CharacterPainter::poseFor(Facing facing, Motion motion, int frame) const {
    Pose p;
    // From here on the painters see three facings only. That lets them treat "not North and not
    // South" as West; paint() still holds the real facing and does the mirroring.
    p.facing = facing == Facing::East ? Facing::West : facing;
    p.motion = motion;
    p.frame = frame;
    switch (motion) {
    case Motion::Hold: {
        // Breathing: the upper body rises by up to 1 px and comes back. Frame 3 repeats frame 1,
        // so the loop closes without a jump from -0.6 to 0.
        static constexpr double bob[] = {0, -0.6, -1.0, -0.6};
        p.bob = bob[frame];
        break;
    }
    case Motion::Move: {
        // A step cycle: one leg forward, legs passing, the other leg forward, legs passing. The
        // body is highest (-1.8) in the passing frames, where legSwing is 0, and the arms take the
        // opposite sign of the legs.
        static constexpr double leg[] = {1, 0, -1, 0};
        static constexpr double bob[] = {0, -1.8, 0, -1.8};
        p.legSwing = leg[frame];
        p.armSwing = -leg[frame];
        p.bob = bob[frame];
        break;
    }
    case Motion::Attack: {
        // Draw back, step in, strike, recover. Negative lunge moves away from the facing: for
        // West, frame 0 shifts the figure 1.5 px to the right and frame 2 shifts it 4 px to the
        // left. Frame 2 is the strike that the weapon painters test for.
        static constexpr double lunge[] = {-1.5, 1.5, 4.0, 1.0};
        p.attack = frame;
        p.lunge = lunge[frame];
        p.bob = frame == 0 ? -1.0 : 0.0;
        break;
    }
    }
    return p;
}

// Maps the cell to figure coordinates and restores the caller's transform afterwards. The surface
// itself isn't cleared here.
void CharacterPainter::paint(cairo_t* cr, Facing facing, Motion motion, int frame) const {
    const Pose pose = poseFor(facing, motion, frame);
    cairo_save(cr);
    // Tests the facing argument, because pose.facing has already become West. The flip maps x to
    // kFrame - x and has to come before the move to the centre line: a point 10 px left of centre
    // then lands 10 px right of it. Highlights are mirrored along with the figure.
    if (facing == Facing::East) {
        cairo_translate(cr, kFrame, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_translate(cr, kFrame / 2.0, kFeetY);
    paintFacing(cr, pose);
    cairo_restore(cr);
}

// The default branch takes the four body plans that share the skeleton: Humanoid, Robed, Skeleton
// and Golem. A new body plan ends up there too unless it gets a case of its own.
void CharacterPainter::paintFacing(cairo_t* cr, const Pose& pose) const {
    switch (look_.body) {
    case Body::Slime: paintSlime(cr, pose); break;
    case Body::Mushroom: paintMushroom(cr, pose); break;
    default: paintHumanoid(cr, pose); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Humanoids: people, goblins, orcs, the dead, wolves, wizards and golems share one skeleton.

namespace {

/// The hand that holds the weapon and where the weapon points (degrees, 0 up, clockwise).
struct Grip {
    double sx, sy;   ///< shoulder
    double hx, hy;   ///< hand
    double angle;
};

} // namespace

// Works in four steps: measure the body, place the weapon hand, paint what lies behind the trunk,
// then paint the trunk and what lies in front of it. Since the facing changes which side is nearer
// to the viewer, capes, packs, shields and weapons are painted at different points for different
// facings.
void CharacterPainter::paintHumanoid(cairo_t* cr, const Pose& pose) const {
    Frame f;
    const bool golem = look_.body == Body::Golem;
    // H leaves out the top 20 px of characterHeight, and hats rise above H. For a plain humanoid
    // with characterHeight 70 and bulk 1: H = 50, R = 12, W = 17, headY = -38, torsoTop = -28.4,
    // hipY = -16, legW = 5.78 and armW = 4.59, before any bob. The lower limit of 30 keeps very
    // short creatures readable.
    f.H = std::max(30.0, look_.characterHeight - 20);
    double headFactor = 0.24;
    if (look_.face == Face::Goblin) headFactor = 0.27;
    if (look_.face == Face::Orc) headFactor = 0.22;
    // Comes after the face tests so that a golem gets its small head whatever face it has. The
    // same 50 px figure as a golem has R = 7 and W = 25.
    if (golem) headFactor = 0.14;
    f.R = f.H * headFactor;
    f.W = f.H * (golem ? 0.5 : 0.34) * look_.bulk;
    f.headY = -f.H + f.R + pose.bob;
    // Ordinary trunks start 0.8 R below the head centre, so the chin overlaps the collar and no
    // gap can open between them. A golem's trunk starts half a radius below the top of its head,
    // which sinks the head between the shoulders.
    f.torsoTop = golem ? -f.H + f.R * 1.5 + pose.bob : f.headY + f.R * 0.8;
    // The hip takes half the bob while the feet stay at 0. The legs stretch a little as the body
    // rises, instead of the whole figure floating up and down.
    f.hipY = -f.H * (golem ? 0.27 : 0.32) + pose.bob * 0.5;
    f.legW = std::max(4.0, f.W * (golem ? 0.3 : 0.34));
    f.armW = std::max(3.5, golem ? f.H * 0.16 : f.W * 0.27);
    // Bones have fixed widths and replace the values just worked out, so bulk doesn't thicken a
    // skeleton's limbs.
    if (look_.body == Body::Skeleton) {
        f.legW = 3.4;
        f.armW = 3.2;
    }
    switch (pose.facing) {
    case Facing::North: f.dirY = -1; break;
    case Facing::South: f.dirY = 1; break;
    default: f.dirX = -1; break;
    }

    cairo_save(cr);
    // Shifts the whole figure, feet included, for the attack. Vertical travel is cut to 0.6: a
    // lunge of 4 is 4 px to the left facing West but 2.4 px down facing South.
    cairo_translate(cr, f.dirX * pose.lunge, f.dirY * pose.lunge * 0.6);

    // The weapon hand follows the weapon; the other hand hangs or holds the shield.
    const bool bow = look_.weapon == Weapon::Bow;
    // The weapon is in the figure's right hand, which is on the viewer's left facing South and on
    // the right facing North. The West view places its shoulder near the middle of the trunk and
    // doesn't use this sign.
    const double side = pose.facing == Facing::South ? -1.0 : 1.0;   // weapon side on screen
    Grip g{};
    if (pose.facing == Facing::West) {
        g.sx = f.W * 0.05;
        g.sy = f.torsoTop + f.armW * 0.6;
    } else {
        // A golem's arms start outside its block of a trunk; other bodies have the shoulder just
        // inside the edge, so that the sleeve overlaps the tunic.
        g.sx = side * (golem ? f.W / 2 + f.armW * 0.35 : f.W / 2 - f.armW * 0.3);
        g.sy = f.torsoTop + f.armW * 0.6;
    }
    const bool melee = look_.weapon != Weapon::None && !bow;
    const bool staff = look_.weapon == Weapon::Staff || look_.weapon == Weapon::Wand;
    // This amounts to "attacking without a bow". With a bow the other branch still fills in the
    // grip, but it isn't used, because paintBow() works out its own hand positions.
    if (pose.attack >= 0 && (melee || look_.weapon == Weapon::None)) {
        const int a = pose.attack;
        // Broad bodies swing from their sides, not from further out, so blows stay in the frame.
        const double top = f.torsoTop, hip = f.hipY, W = std::min(f.W, 26.0);
        // Casters thrust rather than swing: the staff stays within about 15 degrees of upright
        // facing South and North, and tips forward to 290 facing West. Frame 2 has the highest
        // hand. Facing South the offsets from the shoulder line are 4, 3, 0 and 1.
        if (staff) {
            static constexpr double west[] = {350, 315, 290, 330};
            static constexpr double south[] = {345, 350, 0, 350};
            static constexpr double north[] = {15, 10, 0, 10};
            if (pose.facing == Facing::West) { g.hx = -W * 0.35 - a; g.hy = top + 6 - (a == 2 ? 3 : 0); g.angle = west[a]; }
            if (pose.facing == Facing::South) { g.hx = -W * 0.62; g.hy = top + 4 - (a == 2 ? 4 : a); g.angle = south[a]; }
            if (pose.facing == Facing::North) { g.hx = W * 0.62; g.hy = top + 3 - (a == 2 ? 4 : a); g.angle = north[a]; }
        } else if (pose.facing == Facing::West) {
            // With 0 up and 270 to the left, the blade starts behind the head at 40, passes
            // upright, and ends at 255, forward and slightly down. The angle falls from frame 0 to
            // frame 2 in all three views, which is the direction in which paintWeapon() draws the
            // trail. Changing frame 0's angle here means changing startAngle there.
            static constexpr double angle[] = {40, 330, 255, 290};
            const double hx[] = {4, -2, -W * 0.6 - 4, -W * 0.4};
            const double hy[] = {top + 1, top - 2, top + 7, top + 6};
            g.hx = hx[a]; g.hy = hy[a]; g.angle = angle[a];
        } else if (pose.facing == Facing::South) {
            // Facing South the blow comes down from the upper left to almost straight down, with
            // the hand falling from the shoulder to below the hip.
            static constexpr double angle[] = {320, 265, 200, 235};
            const double hx[] = {-W * 0.55, -W * 0.9, -W * 0.25, -W * 0.6};
            const double hy[] = {top - 3, top + 4, hip + 3, hip};
            g.hx = hx[a]; g.hy = hy[a]; g.angle = angle[a];
        } else {
            // Facing North it rises instead: from low on the right to almost straight up, since
            // "towards the target" is up the screen.
            static constexpr double angle[] = {160, 95, 15, 50};
            const double hx[] = {W * 0.6, W * 0.9, W * 0.3, W * 0.6};
            const double hy[] = {hip + 1, top + 4, top - 5, top};
            g.hx = hx[a]; g.hy = hy[a]; g.angle = angle[a];
        }
    } else {
        // Rest and walk: the hand hangs 1 px below the hip and moves with the arm swing, up to 3.5
        // px along x facing West and up to 2.5 px along y in the other views. A staff is held
        // nearly upright; other weapons lean outwards by 25 to 35 degrees.
        const double swing = pose.armSwing * 2.5;
        if (pose.facing == Facing::West) {
            g.hx = -f.W * 0.1 + swing * 1.4;
            g.hy = f.hipY + 1;
            g.angle = staff ? 355 : 325;
        } else {
            g.hx = side * (f.W / 2 + f.armW * (golem ? 0.6 : 0.25));
            g.hy = f.hipY + 1 - swing * side;
            g.angle = staff ? 0 : (side < 0 ? 335 : 25);
        }
    }

    const bool weaponBehind = pose.facing == Facing::North && !bow;
    const bool bowBehind = bow && pose.facing == Facing::North;

    // --- behind the body
    if (pose.facing != Facing::North) {
        if (look_.cape) paintCape(cr, pose, f);
        if (look_.backpack) paintBackpack(cr, pose, f);
    }
    if (look_.tail && pose.facing != Facing::South) paintTail(cr, pose, f);
    // The shield is on the far arm in this view, so the body covers its inner part. It sits 55% of
    // the way from shoulder to hip, at y = -21.6 for the 50 px figure.
    if (pose.facing == Facing::West && look_.shield) paintShield(cr, -f.W * 0.45, f.torsoTop + (f.hipY - f.torsoTop) * 0.55, f.H * 0.3);
    if (pose.facing == Facing::North && look_.shield) {
        paintArm(cr, f, -(f.W / 2 - f.armW * 0.3), f.torsoTop + f.armW * 0.6, -f.W * 0.62, f.hipY - 2, true);
        paintShield(cr, -f.W * 0.62, f.hipY - 4, f.H * 0.3);
    }
    // Seen from the back, the weapon is in front of the figure and so beyond it: trunk and head
    // must be able to cover it, which is why it goes down before them.
    if (weaponBehind && look_.weapon != Weapon::None) {
        paintArm(cr, f, g.sx, g.sy, g.hx, g.hy, true);
        paintWeapon(cr, pose, f, g.hx, g.hy, g.angle);
    }
    if (bowBehind) paintBow(cr, pose, f);

    // --- the body
    paintLegs(cr, pose, f);
    // Painted before the trunk so that the trunk hides its shoulder. Archers are left out here, as
    // paintBow() places their arms.
    if (pose.facing == Facing::West && !bow) {
        // The far arm swings opposite to the near one.
        const double swing = -pose.armSwing * 2.5;
        paintArm(cr, f, f.W * 0.15, f.torsoTop + f.armW * 0.6, f.W * 0.15 + swing * 1.4, f.hipY + 1, true);
    }
    paintTrunk(cr, pose, f);
    if (pose.facing == Facing::North) {
        if (look_.cape) paintCape(cr, pose, f);
        if (look_.backpack) paintBackpack(cr, pose, f);
    }

    // Arms: the free arm first, then the weapon arm (unless it went behind).
    if (pose.facing != Facing::West) {
        const double other = -side;
        // Two cases are left out: the shield arm facing North was already painted behind the
        // trunk, and an archer's arms follow the bow.
        if (!(pose.facing == Facing::North && look_.shield) && !bow) {
            const double swing = -pose.armSwing * 2.5;
            const double shoulder = golem ? f.W / 2 + f.armW * 0.35 : f.W / 2 - f.armW * 0.3;
            const double hand = golem ? f.W / 2 + f.armW * 0.6 : f.W / 2 + f.armW * 0.25;
            paintArm(cr, f, other * shoulder, f.torsoTop + f.armW * 0.6, other * hand, f.hipY + 1 - swing * other, true);
        }
    }
    // The head goes over the free arm but under the weapon arm, so a raised weapon hand facing
    // South or West passes in front of the face.
    paintHead(cr, pose, f);
    if (bow && !bowBehind) paintBow(cr, pose, f);
    if (bow && bowBehind) {
        // Hands reach up to the bow above the head.
        paintArm(cr, f, -(f.W / 2 - f.armW * 0.3), f.torsoTop + f.armW * 0.6, -f.W * 0.3, f.torsoTop - 1, true);
        paintArm(cr, f, f.W / 2 - f.armW * 0.3, f.torsoTop + f.armW * 0.6, f.W * 0.3, f.torsoTop + 2, true);
    }
    if (!weaponBehind && !bow) {
        // Held weapons come before the arm, so the fist closes over the grip. Claws grow out of
        // the hand and are painted after it; otherwise the hand would cover their roots.
        if (look_.weapon != Weapon::None && look_.weapon != Weapon::Claws)
            paintWeapon(cr, pose, f, g.hx, g.hy, g.angle);
        paintArm(cr, f, g.sx, g.sy, g.hx, g.hy, true);
        if (look_.weapon == Weapon::Claws) paintWeapon(cr, pose, f, g.hx, g.hy, g.angle);
    }
    // Facing South, the shield is the part nearest to the viewer and is painted over all the rest.
    if (pose.facing == Facing::South && look_.shield) {
        paintArm(cr, f, f.W / 2 - f.armW * 0.3, f.torsoTop + f.armW * 0.6, f.W * 0.55, f.hipY - 1, true);
        paintShield(cr, f.W * 0.6, f.hipY - 3, f.H * 0.32);
    }
    cairo_restore(cr);
}

// The legs go down before the trunk, whose lower edge then covers their tops. legSwing is
// multiplied by s = 1 or -1, so one leg is forward exactly when the other is back, and both are at
// rest when it is 0.
void CharacterPainter::paintLegs(cairo_t* cr, const Pose& pose, const Frame& f) const {
    const bool skeleton = look_.body == Body::Skeleton;
    const Color legColor = skeleton ? look_.skin : look_.trim;
    const Color boot = skeleton ? look_.skin.darker(0.1) : look_.trim.darker(0.35);
    // A robe hides the legs, so only two feet are painted, and the rest of the method is skipped.
    // paintTrunk() lays the robe over them.
    if (look_.body == Body::Robed) {
        // Feet peek out under the hem while walking.
        for (int s : {-1, 1}) {
            const double fwd = pose.legSwing * s;
            if (pose.facing == Facing::West)
                art::ellipse(cr, -fwd * 4 - 1, -1.5, f.legW * 0.7, f.legW * 0.45);
            else
                art::ellipse(cr, s * f.W * 0.25, -1.5 + fwd * (pose.facing == Facing::South ? 1.5 : -1.5),
                             f.legW * 0.6, f.legW * 0.45);
            art::shade(cr, boot);
        }
        return;
    }
    for (int s : {1, -1}) {   // far leg first in the side view
        const double fwd = pose.legSwing * s;
        double hipX, footX, footY;
        if (pose.facing == Facing::West) {
            hipX = s * f.W * 0.12;
            // Forward is -x in this view. With W = 17 and legSwing 1, the far foot goes from 2.04
            // to -2.96 and stays on the ground, while the near foot goes back to 2.96 and lifts by
            // 1.5.
            footX = hipX - fwd * 5;
            footY = fwd < 0 ? -1.5 : 0;
        } else {
            hipX = s * f.W * 0.24;
            footX = hipX;
            const double toward = pose.facing == Facing::South ? 1 : -1;
            footY = fwd > 0 ? 1.2 * toward : (fwd < 0 ? -2.2 : 0);
            // These two lines replace the result above for North. There the forward foot is
            // farther from the viewer and sits higher on screen (-2.2), and the rear foot is
            // nearer and lower (1.2), the reverse of South.
            if (toward < 0 && fwd > 0) footY = -2.2;
            if (toward < 0 && fwd < 0) footY = 1.2;
        }
        // The leg stops half its width above the foot line, so that the boot painted next covers
        // its end.
        const double footTop = footY - f.legW * 0.5;
        art::limb(cr, hipX, f.hipY, footX, footTop, f.legW, legColor);
        if (skeleton) art::ellipse(cr, footX + (pose.facing == Facing::West ? -1.5 : 0), footY - 1.5, 3.2, 2.0);
        else art::ellipse(cr, footX + (pose.facing == Facing::West ? -1.5 : 0), footY - 1.8, f.legW * 0.68,
                          f.legW * 0.48);
        art::shade(cr, boot);
    }
}

// Picks the trunk by body plan. Skeleton, Robed and Golem return from their cases; the tunic after
// the switch serves the Humanoid. Slime and Mushroom don't get here, since paintFacing() sends
// them elsewhere. Seen from the side, a trunk is 78% as wide as from the front.
void CharacterPainter::paintTrunk(cairo_t* cr, const Pose& pose, const Frame& f) const {
    const double top = f.torsoTop, hip = f.hipY;
    const bool side = pose.facing == Facing::West;
    const double w = side ? f.W * 0.78 : f.W;
    switch (look_.body) {
    case Body::Skeleton: {
        // Spine, ribs and pelvis, with the dark of the body showing through.
        art::limb(cr, 0, top, 0, hip, 2.6, look_.skin);
        // Three ribs, each narrower than the one above (0.48, 0.42 and 0.36 of the width). For the
        // 50 px figure they start at y = -25.4 and are 2.4 px apart; dividing by 3.5 rather than 3
        // leaves room above the pelvis.
        for (int i = 0; i < 3; ++i) {
            const double y = top + 3 + i * (hip - top - 4) / 3.5;
            const double rw = w * (0.48 - i * 0.06);
            cairo_new_path(cr);
            if (side) {
                cairo_move_to(cr, 1, y);
                cairo_curve_to(cr, -rw * 0.5, y - 1, -rw, y + 1, -rw * 0.8, y + 3);
            } else {
                cairo_move_to(cr, -rw, y + 2.5);
                cairo_curve_to(cr, -rw, y - 1.5, rw, y - 1.5, rw, y + 2.5);
            }
            // Each rib is stroked twice along the same curve: 3.8 px in the outline colour, then 2
            // px in bone colour, which leaves a 0.9 px border on either side. The two copies of
            // the curve must stay identical, or the border becomes uneven.
            art::stroke(cr, art::outlineOf(look_.skin), 3.8);
            cairo_new_path(cr);
            if (side) {
                cairo_move_to(cr, 1, y);
                cairo_curve_to(cr, -rw * 0.5, y - 1, -rw, y + 1, -rw * 0.8, y + 3);
            } else {
                cairo_move_to(cr, -rw, y + 2.5);
                cairo_curve_to(cr, -rw, y - 1.5, rw, y - 1.5, rw, y + 2.5);
            }
            art::stroke(cr, look_.skin, 2.0);
        }
        art::roundedRect(cr, -w * 0.38, hip - 3.5, w * 0.76, 5, 2);
        art::shade(cr, look_.skin, 1.5);
        // Pure black cloth means "no loincloth". A skeleton that should wear a black one needs a
        // colour with at least one channel above 0.
        if (look_.cloth.r + look_.cloth.g + look_.cloth.b > 0) {
            // A ragged loincloth.
            const double xy[] = {-w * 0.36, hip - 1, w * 0.36, hip - 1, w * 0.3, hip + 6, w * 0.1, hip + 4,
                                 -w * 0.05, hip + 7, -w * 0.3, hip + 5};
            art::polygon(cr, xy, 6);
            art::shade(cr, look_.cloth, 1.5);
        }
        return;
    }
    case Body::Robed: {
        // Only the hem moves with the step, by up to 1.5 px; the shoulders stay put, so the robe
        // swings from the neck. The trim uses the same sway and has to, or it would slide off the
        // hem.
        const double sway = pose.legSwing * 1.5;
        const double hem = side ? w * 0.75 : w * 0.78;
        cairo_new_path(cr);
        cairo_move_to(cr, -w * 0.42, top);
        cairo_line_to(cr, w * 0.42, top);
        cairo_curve_to(cr, w * 0.55, top + 8, hem + sway, -8, hem + sway, -2);
        cairo_curve_to(cr, hem * 0.4 + sway, 0, -hem * 0.4 + sway, 0, -hem + sway, -2);
        cairo_curve_to(cr, -hem + sway, -8, -w * 0.55, top + 8, -w * 0.42, top);
        cairo_close_path(cr);
        art::shade(cr, look_.cloth);
        // Trim down the front and at the hem.
        if (!side && pose.facing == Facing::South) art::limb(cr, 0, top + 2, sway * 0.5, -2, 3, look_.trim, 1);
        art::limb(cr, -hem * 0.9 + sway, -2.5, hem * 0.9 + sway, -2.5, 2, look_.trim, 0.8);
        art::limb(cr, -w * 0.4, hip - 4, w * 0.4, hip - 4, 2, look_.trim, 0.8);
        return;
    }
    case Body::Golem: {
        art::roundedRect(cr, -w / 2, top, w, hip - top + 3, w * 0.22);
        art::shade(cr, look_.skin, 2.4);
        // Stone seams; the chieftain's glow through them.
        const Color seam = look_.spots ? look_.accent : look_.skin.darker(0.35);
        cairo_new_path(cr);
        cairo_move_to(cr, -w * 0.3, top + 4);
        cairo_line_to(cr, -w * 0.05, top + (hip - top) * 0.45);
        cairo_line_to(cr, -w * 0.28, hip - 2);
        cairo_move_to(cr, -w * 0.05, top + (hip - top) * 0.45);
        cairo_line_to(cr, w * 0.32, top + (hip - top) * 0.6);
        art::stroke(cr, seam, look_.spots ? 2.0 : 1.3);
        if (look_.spots) art::glow(cr, -w * 0.05, top + (hip - top) * 0.45, w * 0.35, look_.accent.withAlpha(0.5));
        art::gloss(cr, -w * 0.22, top + 4, w * 0.14, 2.2, 0.35);
        return;
    }
    default: break;
    }
    // Cloth tunic or armour over the trunk.
    const Color body = look_.cloth;
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.46, top);
    cairo_line_to(cr, w * 0.46, top);
    // The sides bulge slightly and run 2.5 px past the hip, so no gap shows between tunic and legs
    // when the body bobs. The belt is painted last and covers the join at the hip.
    cairo_curve_to(cr, w * 0.56, top + 4, w * 0.55, hip, w * 0.5, hip + 2.5);
    cairo_line_to(cr, -w * 0.5, hip + 2.5);
    cairo_curve_to(cr, -w * 0.55, hip, -w * 0.56, top + 4, -w * 0.46, top);
    cairo_close_path(cr);
    art::shade(cr, body);
    // KnightHelm stands for a full suit of armour, not just a hat: it also turns sleeves and
    // gloves to metal, changes the shield's design and hides a human face.
    if (look_.hat == Hat::KnightHelm) {
        // A plate chest under the tabard's trim.
        art::limb(cr, -w * 0.42, top + 1.5, w * 0.42, top + 1.5, 3, look_.metal, 1);
        if (!side && pose.facing == Facing::South) art::limb(cr, 0, top + 4, 0, hip - 2, 2.4, look_.trim, 0.8);
    }
    if (look_.spots) {
        // Pustules on a bloated body.
        const double spots[][3] = {{-0.25, 0.3, 2.4}, {0.2, 0.55, 2.0}, {-0.05, 0.75, 1.6}, {0.3, 0.2, 1.4}};
        for (const auto& s : spots) {
            art::ellipse(cr, s[0] * w, top + s[1] * (hip - top), s[2], s[2]);
            art::shadeRound(cr, look_.accent, 1);
        }
    }
    // Belt.
    art::limb(cr, -w * 0.5, hip, w * 0.5, hip, 2.6, look_.trim.darker(0.25), 1);
    if (!side && pose.facing == Facing::South) {
        art::roundedRect(cr, -2.2, hip - 2, 4.4, 4, 1);
        art::shade(cr, Color::hex(0xe0c060), 1);
    }
}

// Paints one straight arm from shoulder (sx, sy) to hand (hx, hy) in figure coordinates. The
// callers choose the moment, since this method knows nothing of what should be in front.
void CharacterPainter::paintArm(cairo_t* cr, const Frame& f, double sx, double sy, double hx, double hy,
                                bool sleeve) const {
    const bool skeleton = look_.body == Body::Skeleton;
    const bool golem = look_.body == Body::Golem;
    Color sleeveColor = look_.cloth;
    // Later tests win. A wolf, orc or goblin in a KnightHelm therefore has bare skin sleeves but
    // metal gloves, because the hand colour is chosen separately below.
    if (look_.hat == Hat::KnightHelm) sleeveColor = look_.metal;
    if (look_.face == Face::Wolf || look_.face == Face::Orc || look_.face == Face::Goblin) sleeveColor = look_.skin;
    if (skeleton) sleeveColor = look_.skin;
    if (golem) sleeveColor = look_.skin.darker(0.12);
    const Color hand = (look_.hat == Hat::KnightHelm) ? look_.metal.darker(0.1) : look_.skin;
    // The sleeve ends 55% of the way down. A thinner limb in the hand's colour is painted over the
    // full length first, and the sleeve covers its upper part: for a shoulder at y = -25.6 and a
    // hand at -15, the cuff is at about -19.8.
    const double mx = sx + (hx - sx) * 0.55, my = sy + (hy - sy) * 0.55;
    if (sleeve && !skeleton && !golem) {
        art::limb(cr, sx, sy, hx, hy, f.armW * 0.85, hand);
        art::limb(cr, sx, sy, mx, my, f.armW, sleeveColor);
    } else {
        art::limb(cr, sx, sy, hx, hy, f.armW, sleeveColor);
    }
    const double hr = golem ? f.H * 0.11 : (skeleton ? 2.2 : f.armW * 0.62);
    art::ellipse(cr, hx, hy, hr, hr);
    art::shadeRound(cr, golem ? look_.skin.darker(0.08) : hand, golem ? 2.2 : 1.6);
}

// Builds the head from back to front: back of the hood, ears, skull, snout, hair, face, then the
// other headgear. The hat painter is called on both sides of the face because hair must lie under
// the eyes while a helmet or brim must lie over them.
void CharacterPainter::paintHead(cairo_t* cr, const Pose& pose, const Frame& f) const {
    const double R = f.R, cy = f.headY;
    const bool side = pose.facing == Facing::West;
    // Hoods sit behind the head.
    if (look_.hat == Hat::Hood) {
        // This is just the back half of the hood. paintHat() adds the front with the opening for
        // the face, so size changes have to be made in both places to keep the rim even.
        art::ellipse(cr, side ? R * 0.15 : 0, cy - R * 0.05, R * 1.22, R * 1.18);
        art::shade(cr, look_.hatColor);
    }
    // Ears that stick out behind the head.
    if (look_.face == Face::Goblin) {
        for (int s : {-1, 1}) {
            // In the side view one ear is enough; the pass for s = -1 is skipped and the ear is
            // placed towards the back of the head.
            if (side && s < 0) continue;
            const double base = side ? R * 0.2 : s * R * 0.78;
            const double dir = side ? 1 : s;
            const double xy[] = {base, cy - R * 0.15, base + dir * R * 1.15, cy - R * 0.6, base + dir * R * 0.2,
                                 cy + R * 0.35};
            art::polygon(cr, xy, 3);
            art::shade(cr, look_.skin);
        }
    }
    if (look_.face == Face::Wolf) {
        for (int s : {-1, 1}) {
            if (side && s < 0) continue;
            const double bx = side ? R * 0.25 : s * R * 0.55;
            const double xy[] = {bx - R * 0.35, cy - R * 0.55, bx + (side ? R * 0.35 : s * R * 0.2), cy - R * 1.45,
                                 bx + R * 0.4, cy - R * 0.5};
            art::polygon(cr, xy, 3);
            art::shade(cr, look_.skin);
            const double in[] = {bx - R * 0.15, cy - R * 0.6, bx + (side ? R * 0.3 : s * R * 0.18), cy - R * 1.2,
                                 bx + R * 0.22, cy - R * 0.58};
            art::polygon(cr, in, 3);
            art::fill(cr, look_.skin.mix(Color::hex(0xe8a0a0), 0.45));
        }
    }
    // The head itself.
    const Color skin = look_.skin;
    switch (look_.face) {
    case Face::Orc:
        art::roundedRect(cr, -R * 1.08, cy - R, R * 2.16, R * 2.0, R * 0.85);
        break;
    case Face::Stone:
        art::roundedRect(cr, -R * 1.1, cy - R, R * 2.2, R * 1.9, R * 0.4);
        break;
    default:
        art::ellipse(cr, 0, cy, R * (side ? 0.98 : 1.0), R);
        break;
    }
    art::shade(cr, skin);
    // The snout is part of the head rather than the face, so the eyes are painted over it. From
    // the back it isn't visible, and neither branch runs.
    if (look_.face == Face::Wolf) {
        // Snout.
        if (pose.facing == Facing::South) {
            art::ellipse(cr, 0, cy + R * 0.42, R * 0.52, R * 0.4);
            art::shade(cr, skin.lighter(0.35), 1.5);
            art::ellipse(cr, 0, cy + R * 0.25, R * 0.2, R * 0.14);
            art::fill(cr, kInk);
        } else if (side) {
            art::ellipse(cr, -R * 0.95, cy + R * 0.3, R * 0.62, R * 0.36);
            art::shade(cr, skin.lighter(0.2), 1.5);
            art::ellipse(cr, -R * 1.5, cy + R * 0.18, R * 0.16, R * 0.13);
            art::fill(cr, kInk);
        }
    }
    paintHat(cr, pose, f, false);
    paintFace(cr, pose, f);
    paintHat(cr, pose, f, true);
}

// Paints two eyes at cx - spread and cx + spread, or facing West a single one at cx, where spread
// has no effect. With glowEyes set, the accent colour replaces iris and the glossy highlight is
// left out.
void CharacterPainter::paintEyes(cairo_t* cr, const Pose& pose, double cx, double cy, double spread, double size,
                                 const Color& iris) const {
    const bool side = pose.facing == Facing::West;
    for (int s : {-1, 1}) {
        if (side && s > 0) continue;
        const double x = side ? cx : cx + s * spread;
        if (look_.glowEyes) {
            art::glow(cr, x, cy, size * 2.6, look_.accent.withAlpha(0.55));
            art::ellipse(cr, x, cy, size * 0.9, size * 0.75);
            art::fill(cr, look_.accent.lighter(0.4));
        } else {
            art::ellipse(cr, x, cy, size * 0.8, size);
            art::fill(cr, iris);
            art::gloss(cr, x - size * 0.25, cy - size * 0.35, size * 0.3, size * 0.3, 0.9);
        }
    }
}

// Paints the features on a head that is already there; from behind there are none. Skull and Stone
// faces draw their own eyes instead of calling paintEyes(), and a Blob has none here.
void CharacterPainter::paintFace(cairo_t* cr, const Pose& pose, const Frame& f) const {
    if (pose.facing == Facing::North) return;
    const double R = f.R, cy = f.headY;
    const bool side = pose.facing == Facing::West;
    const double ex = side ? -R * 0.5 : 0;
    switch (look_.face) {
    case Face::Human:
        // Returns from the method rather than leaving the switch, so a beard is skipped as well.
        if (look_.hat == Hat::KnightHelm) return;   // the visor hides the face
        // Eye size follows the head but has a floor: 1.8 px for R = 12, while R = 7.2 would give
        // 1.08 and is raised to 1.4, so that small figures keep visible eyes.
        paintEyes(cr, pose, ex, cy + R * 0.12, R * 0.38, std::max(1.4, R * 0.15), kInk);
        if (!side) {
            for (int s : {-1, 1}) {
                art::ellipse(cr, s * R * 0.55, cy + R * 0.45, R * 0.16, R * 0.1);
                art::fill(cr, Color::hex(0xe86a6a, 0.35));
            }
            cairo_new_path(cr);
            cairo_arc(cr, 0, cy + R * 0.4, R * 0.18, deg(20), deg(160));
            art::stroke(cr, kInk.withAlpha(0.8), 1.1);
        } else {
            art::ellipse(cr, -R * 0.98, cy + R * 0.28, R * 0.14, R * 0.16);
            art::fill(cr, look_.skin.darker(0.1));
        }
        break;
    case Face::Goblin:
        paintEyes(cr, pose, ex, cy + R * 0.05, R * 0.4, std::max(1.5, R * 0.16), Color::hex(0x3a1a0a));
        if (!side) {
            art::ellipse(cr, 0, cy + R * 0.32, R * 0.2, R * 0.24);
            art::shade(cr, look_.skin.darker(0.08), 1.2);
            cairo_new_path(cr);
            cairo_arc(cr, 0, cy + R * 0.42, R * 0.42, deg(25), deg(155));
            art::stroke(cr, kInk, 1.2);
        } else {
            const double xy[] = {-R * 0.8, cy + R * 0.05, -R * 1.45, cy + R * 0.42, -R * 0.75, cy + R * 0.45};
            art::polygon(cr, xy, 3);
            art::shade(cr, look_.skin.darker(0.05), 1.2);
        }
        break;
    case Face::Orc:
        paintEyes(cr, pose, ex, cy + R * 0.02, R * 0.4, std::max(1.3, R * 0.13), Color::hex(0x5a0a0a));
        // Heavy brow and tusks.
        if (!side) {
            art::limb(cr, -R * 0.7, cy - R * 0.22, -R * 0.15, cy - R * 0.12, 1.6, look_.skin.darker(0.4), 0);
            art::limb(cr, R * 0.7, cy - R * 0.22, R * 0.15, cy - R * 0.12, 1.6, look_.skin.darker(0.4), 0);
        }
        for (int s : {-1, 1}) {
            if (side && s > 0) continue;
            const double x = side ? -R * 0.65 : s * R * 0.38;
            const double xy[] = {x - 1.4, cy + R * 0.68, x + 1.4, cy + R * 0.68, x + s * 0.3, cy + R * 0.28};
            art::polygon(cr, xy, 3);
            art::shade(cr, Color::hex(0xf4ecd8), 0.9);
        }
        break;
    case Face::Skull:
        for (int s : {-1, 1}) {
            if (side && s > 0) continue;
            const double x = side ? -R * 0.45 : s * R * 0.38;
            art::ellipse(cr, x, cy + R * 0.05, R * 0.25, R * 0.3);
            art::fill(cr, Color::hex(0x2a1e24));
            // glowEyes only adds the halo. The small accent-coloured pupil is painted for any
            // skull.
            if (look_.glowEyes) art::glow(cr, x, cy + R * 0.08, R * 0.5, look_.accent.withAlpha(0.8));
            art::ellipse(cr, x, cy + R * 0.08, R * 0.08, R * 0.08);
            art::fill(cr, look_.accent);
        }
        if (!side) {
            const double xy[] = {0, cy + R * 0.3, -R * 0.1, cy + R * 0.5, R * 0.1, cy + R * 0.5};
            art::polygon(cr, xy, 3);
            art::fill(cr, Color::hex(0x2a1e24));
            for (int i = -2; i <= 2; ++i) {
                art::limb(cr, i * R * 0.14, cy + R * 0.66, i * R * 0.14, cy + R * 0.84, 0.8,
                          Color::hex(0x4a3e3a), 0);
            }
        }
        break;
    case Face::Wolf:
        paintEyes(cr, pose, ex, cy - R * 0.08, R * 0.42, std::max(1.3, R * 0.14), Color::hex(0xe0b030));
        break;
    case Face::Stone:
        for (int s : {-1, 1}) {
            if (side && s > 0) continue;
            const double x = side ? -R * 0.55 : s * R * 0.42;
            art::glow(cr, x, cy, R * 0.9, look_.accent.withAlpha(0.6));
            art::roundedRect(cr, x - R * 0.28, cy - R * 0.1, R * 0.56, R * 0.22, 0.5);
            art::fill(cr, look_.accent.lighter(0.5));
        }
        break;
    case Face::Blob: break;
    }
    // Comes after the switch because a beard is independent of the kind of face, and after the
    // mouth because it covers it.
    if (look_.beard) {
        cairo_new_path(cr);
        if (side) {
            cairo_move_to(cr, -R * 0.95, cy + R * 0.45);
            cairo_curve_to(cr, -R * 0.9, cy + R * 1.35, -R * 0.1, cy + R * 1.3, R * 0.2, cy + R * 0.55);
        } else {
            cairo_move_to(cr, -R * 0.8, cy + R * 0.35);
            cairo_curve_to(cr, -R * 0.7, cy + R * 1.45, R * 0.7, cy + R * 1.45, R * 0.8, cy + R * 0.35);
            cairo_curve_to(cr, R * 0.4, cy + R * 0.6, -R * 0.4, cy + R * 0.6, -R * 0.8, cy + R * 0.35);
        }
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0xdcd4c8), 1.4);
    }
}

// Called twice per head, with front false before the face and true after it. A hat paints itself
// in one of the two passes and leaves the other at once; only Hair uses the first. From the Frame
// it reads nothing but R and headY, and paintMushroom() relies on that when it sets just those two
// for a crown.
void CharacterPainter::paintHat(cairo_t* cr, const Pose& pose, const Frame& f, bool front) const {
    const double R = f.R, cy = f.headY;
    const bool side = pose.facing == Facing::West;
    const bool north = pose.facing == Facing::North;
    const Color c = look_.hatColor;
    switch (look_.hat) {
    case Hat::None:
        break;
    case Hat::Hair:
        if (front) break;
        cairo_new_path(cr);
        // From behind, hair covers the whole head. The other two views build an outline with a
        // jagged fringe that leaves the face free.
        if (north) {
            art::ellipse(cr, 0, cy - R * 0.08, R * 1.08, R * 1.04);
        } else if (side) {
            cairo_move_to(cr, -R * 0.9, cy - R * 0.2);
            cairo_curve_to(cr, -R * 0.9, cy - R * 1.4, R * 1.3, cy - R * 1.3, R * 1.1, cy + R * 0.5);
            cairo_line_to(cr, R * 0.35, cy + R * 0.3);
            cairo_line_to(cr, R * 0.1, cy - R * 0.15);
            cairo_line_to(cr, -R * 0.45, cy - R * 0.4);
            cairo_close_path(cr);
        } else {
            cairo_move_to(cr, -R * 1.08, cy + R * 0.15);
            cairo_curve_to(cr, -R * 1.2, cy - R * 1.45, R * 1.2, cy - R * 1.45, R * 1.08, cy + R * 0.15);
            cairo_line_to(cr, R * 0.75, cy - R * 0.3);
            cairo_line_to(cr, R * 0.35, cy - R * 0.15);
            cairo_line_to(cr, 0, cy - R * 0.42);
            cairo_line_to(cr, -R * 0.4, cy - R * 0.18);
            cairo_line_to(cr, -R * 0.78, cy - R * 0.32);
            cairo_close_path(cr);
        }
        art::shade(cr, c);
        art::gloss(cr, -R * 0.35, cy - R * 0.72, R * 0.3, R * 0.12, 0.35);
        break;
    case Hat::Hood:
        if (!front) break;
        cairo_new_path(cr);
        if (north) {
            art::ellipse(cr, 0, cy - R * 0.05, R * 1.2, R * 1.15);
        } else if (side) {
            cairo_move_to(cr, -R * 0.85, cy - R * 0.1);
            cairo_curve_to(cr, -R * 0.9, cy - R * 1.5, R * 1.4, cy - R * 1.45, R * 1.35, cy + R * 0.9);
            cairo_line_to(cr, R * 0.3, cy + R * 0.8);
            cairo_curve_to(cr, R * 0.3, cy - R * 0.1, -R * 0.2, cy - R * 0.55, -R * 0.85, cy - R * 0.1);
            cairo_close_path(cr);
        } else {
            // The outer curve goes over the head and the inner one comes back lower down, so the
            // closed shape is an arch with the face showing through it. From the back there is no
            // opening and a plain ellipse does.
            cairo_move_to(cr, -R * 1.2, cy + R * 0.55);
            cairo_curve_to(cr, -R * 1.3, cy - R * 1.55, R * 1.3, cy - R * 1.55, R * 1.2, cy + R * 0.55);
            cairo_curve_to(cr, R * 0.9, cy - R * 0.55, -R * 0.9, cy - R * 0.55, -R * 1.2, cy + R * 0.55);
            cairo_close_path(cr);
        }
        art::shade(cr, c);
        break;
    case Hat::Helmet:
    case Hat::HornedHelmet: {
        if (!front) break;
        // Horns go down before the dome so that it covers their roots. The side view has a single
        // horn, shortened to 0.6 in x because it is seen at an angle.
        if (look_.hat == Hat::HornedHelmet) {
            for (int s : {-1, 1}) {
                if (side && s < 0) continue;
                const double bx = side ? R * 0.2 : s * R * 0.8;
                const double dir = side ? 0.6 : s;
                cairo_new_path(cr);
                cairo_move_to(cr, bx - dir * 1.5, cy - R * 0.55);
                cairo_curve_to(cr, bx + dir * R * 0.9, cy - R * 0.6, bx + dir * R * 1.1, cy - R * 1.2,
                               bx + dir * R * 0.9, cy - R * 1.75);
                cairo_curve_to(cr, bx + dir * R * 0.5, cy - R * 1.1, bx + dir * R * 0.3, cy - R * 0.95,
                               bx - dir * 0.5, cy - R * 0.95);
                cairo_close_path(cr);
                art::shade(cr, Color::hex(0xeee4c8), 1.6);
            }
        }
        cairo_new_path(cr);
        // With y pointing down, the arc from 180 to 360 degrees runs from the left over the top to
        // the right, which gives the dome. The two lines after it extend the sides down to the
        // rim.
        cairo_arc(cr, 0, cy + R * 0.05, R * 1.12, deg(180), deg(360));
        cairo_line_to(cr, R * 1.12, cy + R * 0.2);
        cairo_line_to(cr, -R * 1.12, cy + R * 0.2);
        cairo_close_path(cr);
        art::shade(cr, c);
        art::limb(cr, -R * 1.1, cy + R * 0.12, R * 1.1, cy + R * 0.12, 2.4, c.darker(0.2), 1);
        if (pose.facing == Facing::South) {
            art::limb(cr, 0, cy - R * 0.2, 0, cy + R * 0.55, 2.2, c.darker(0.1), 1);
        }
        art::gloss(cr, -R * 0.45, cy - R * 0.6, R * 0.3, R * 0.14, 0.55);
        break;
    }
    case Hat::KnightHelm: {
        if (!front) break;
        art::roundedRect(cr, -R * 1.06, cy - R * 1.05, R * 2.12, R * 2.05, R * 0.75);
        art::shade(cr, c);
        if (!north) {
            // The visor slit lies in the middle seen from the front, and runs from the front edge
            // almost to the centre in profile, where the face looks to -x.
            const double x0 = side ? -R * 1.0 : -R * 0.7, x1 = side ? -R * 0.1 : R * 0.7;
            art::roundedRect(cr, x0, cy - R * 0.05, x1 - x0, R * 0.22, 1);
            art::fill(cr, kInk);
            if (pose.facing == Facing::South) art::limb(cr, 0, cy + R * 0.25, 0, cy + R * 0.75, 1.6, c.darker(0.3), 0);
        }
        art::gloss(cr, -R * 0.5, cy - R * 0.6, R * 0.28, R * 0.18, 0.6);
        // Plume.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, cy - R * 1.0);
        cairo_curve_to(cr, R * 0.2, cy - R * 1.9, R * 1.2, cy - R * 1.8, R * 1.3, cy - R * 0.9);
        cairo_curve_to(cr, R * 0.9, cy - R * 1.25, R * 0.5, cy - R * 1.2, R * 0.3, cy - R * 0.95);
        cairo_close_path(cr);
        art::shade(cr, look_.accent, 1.4);
        break;
    }
    case Hat::Crown: {
        if (!front) break;
        const double y = cy - R * 0.72, w = R * 0.8;
        // A zigzag with its base at y + 0.3 R and three peaks, the middle one highest. It scales
        // with R alone, so it fits a mushroom cap as well as a head.
        const double xy[] = {-w, y + R * 0.3, -w, y - R * 0.25, -w * 0.5, y, 0, y - R * 0.42,
                             w * 0.5, y, w, y - R * 0.25, w, y + R * 0.3};
        art::polygon(cr, xy, 7);
        art::shade(cr, c, 1.5);
        art::ellipse(cr, 0, y + R * 0.08, R * 0.14, R * 0.14);
        art::shadeRound(cr, Color::hex(0xe03a4a), 0.8);
        break;
    }
    case Hat::WizardHat: {
        if (!front) break;
        art::ellipse(cr, 0, cy - R * 0.55, R * 1.55, R * 0.42);
        art::shade(cr, c);
        cairo_new_path(cr);
        cairo_move_to(cr, -R * 0.85, cy - R * 0.6);
        // The tip leans towards +x, which is backwards in the side view, and reaches 2.55 R above
        // the head centre. With R = 12 and headY = -38 that is y = -68.6, well above the 50 px
        // figure.
        cairo_curve_to(cr, -R * 0.6, cy - R * 1.6, R * 0.1, cy - R * 2.2, R * 0.95, cy - R * 2.55);
        cairo_curve_to(cr, R * 0.45, cy - R * 1.9, R * 0.7, cy - R * 1.3, R * 0.85, cy - R * 0.6);
        cairo_close_path(cr);
        art::shade(cr, c);
        art::limb(cr, -R * 0.82, cy - R * 0.72, R * 0.82, cy - R * 0.72, 2.2, look_.trim, 0.8);
        break;
    }
    case Hat::Bandana: {
        if (!front) break;
        art::limb(cr, -R * 0.98, cy - R * 0.42, R * 0.98, cy - R * 0.42, R * 0.34, c, 1.2);
        // The loose ends hang from the knot at the back of the head, so they show from behind and
        // from the side but not from the front.
        if (north || side) {
            const double kx = side ? R * 0.9 : R * 0.2;
            art::limb(cr, kx, cy - R * 0.4, kx + R * 0.55, cy + R * 0.3, 2.2, c, 1);
            art::limb(cr, kx, cy - R * 0.4, kx + R * 0.2, cy + R * 0.45, 2.2, c.darker(0.1), 1);
        }
        break;
    }
    case Hat::MerchantHat: {
        if (!front) break;
        art::ellipse(cr, 0, cy - R * 0.6, R * 1.5, R * 0.45);
        art::shade(cr, c);
        art::roundedRect(cr, -R * 0.78, cy - R * 1.55, R * 1.56, R * 1.0, R * 0.35);
        art::shade(cr, c);
        art::limb(cr, -R * 0.76, cy - R * 0.75, R * 0.76, cy - R * 0.75, 2.2, look_.accent, 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, R * 0.5, cy - R * 0.9);
        cairo_curve_to(cr, R * 1.0, cy - R * 1.8, R * 1.6, cy - R * 2.0, R * 1.8, cy - R * 1.9);
        cairo_curve_to(cr, R * 1.3, cy - R * 1.5, R * 1.0, cy - R * 1.1, R * 0.7, cy - R * 0.85);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0x4aa0d8), 1.2);
        break;
    }
    }
}

// Takes its colour from accent, darkened. The caller decides whether it lies behind the trunk or
// over it.
void CharacterPainter::paintCape(cairo_t* cr, const Pose& pose, const Frame& f) const {
    const Color c = look_.accent.darker(0.2);
    const double top = f.torsoTop + 1, w = f.W;
    // Walking adds a steady 1.5 px to the swing, so the sway runs 3, 1.5, 0, 1.5 and doesn't go
    // below 0: facing West the cape trails behind and doesn't swing forward through the legs. The
    // South view shows only the edges beside the body and ignores the sway.
    const double sway = pose.legSwing * 1.5 + (pose.motion == Motion::Move ? 1.5 : 0);
    cairo_new_path(cr);
    if (pose.facing == Facing::West) {
        cairo_move_to(cr, -w * 0.1, top);
        cairo_curve_to(cr, w * 0.6, top + 6, w * 0.7 + sway * 2, -12, w * 0.55 + sway * 2.5, -3);
        cairo_line_to(cr, w * 0.05, -5);
        cairo_line_to(cr, w * 0.2, top + 3);
    } else if (pose.facing == Facing::South) {
        cairo_move_to(cr, -w * 0.5, top);
        cairo_line_to(cr, w * 0.5, top);
        cairo_line_to(cr, w * 0.72, -4);
        cairo_line_to(cr, -w * 0.72, -4);
    } else {
        cairo_move_to(cr, -w * 0.5, top - 1);
        cairo_line_to(cr, w * 0.5, top - 1);
        cairo_curve_to(cr, w * 0.7, top + 10, w * 0.75 + sway, -10, w * 0.68 + sway, -4);
        cairo_curve_to(cr, w * 0.2, -2, -w * 0.2, -6, -w * 0.68 + sway, -4);
        cairo_curve_to(cr, -w * 0.75 + sway, -10, -w * 0.7, top + 10, -w * 0.5, top - 1);
    }
    cairo_close_path(cr);
    art::shade(cr, c);
}

// The outline runs out to the tip and back along a second curve, which makes a root a few pixels
// wide and a thin end. The wag moves mainly the tip, so the root stays attached at the hip. The
// caller leaves the tail out facing South, so the second branch is the view from behind.
void CharacterPainter::paintTail(cairo_t* cr, const Pose& pose, const Frame& f) const {
    const double wag = pose.legSwing * 2;
    cairo_new_path(cr);
    if (pose.facing == Facing::West) {
        cairo_move_to(cr, f.W * 0.3, f.hipY - 2);
        cairo_curve_to(cr, f.W * 0.9, f.hipY, f.W * 1.3, f.hipY - 6 + wag, f.W * 1.25, f.hipY - 12 + wag);
        cairo_curve_to(cr, f.W * 1.0, f.hipY - 6, f.W * 0.7, f.hipY - 5, f.W * 0.3, f.hipY - 6);
    } else {
        cairo_move_to(cr, -3, f.hipY);
        cairo_curve_to(cr, -4 + wag, f.hipY + 8, 6 + wag, f.hipY + 12, 10 + wag * 2, f.hipY + 8);
        cairo_curve_to(cr, 6, f.hipY + 6, 4, f.hipY + 2, 3, f.hipY);
    }
    cairo_close_path(cr);
    art::shade(cr, look_.skin);
}

void CharacterPainter::paintBackpack(cairo_t* cr, const Pose& pose, const Frame& f) const {
    const Color c = Color::hex(0x9a6a3a);
    if (pose.facing == Facing::West) {
        art::roundedRect(cr, f.W * 0.25, f.torsoTop - 2, f.W * 0.55, f.hipY - f.torsoTop + 2, 3);
    } else if (pose.facing == Facing::South) {
        // From the front the trunk hides the pack. An 8 px strip across the shoulders, wider than
        // the body, is what remains visible at the sides and on top.
        art::roundedRect(cr, -f.W * 0.62, f.torsoTop - 5, f.W * 1.24, 8, 3);
    } else {
        art::roundedRect(cr, -f.W * 0.55, f.torsoTop - 4, f.W * 1.1, f.hipY - f.torsoTop + 3, 4);
    }
    art::shade(cr, c);
    if (pose.facing == Facing::North) {
        art::roundedRect(cr, -f.W * 0.4, f.torsoTop + 4, f.W * 0.8, 5, 2);
        art::shade(cr, c.darker(0.15), 1);
        // A rolled blanket on top.
        art::roundedRect(cr, -f.W * 0.6, f.torsoTop - 7, f.W * 1.2, 5, 2.5);
        art::shade(cr, Color::hex(0x4a7ab0), 1.2);
    }
}

// x and y give the centre, not a corner. The top edge is straight and the sides curve in to a
// point at y + size / 2; the width is 0.8 of the height.
void CharacterPainter::paintShield(cairo_t* cr, double x, double y, double size) const {
    const double w = size * 0.8, h = size;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y - h / 2);
    cairo_line_to(cr, x + w / 2, y - h / 2);
    cairo_curve_to(cr, x + w / 2, y + h * 0.1, x + w * 0.2, y + h * 0.4, x, y + h / 2);
    cairo_curve_to(cr, x - w * 0.2, y + h * 0.4, x - w / 2, y + h * 0.1, x - w / 2, y - h / 2);
    cairo_close_path(cr);
    const bool bright = look_.hat == Hat::KnightHelm;
    art::shade(cr, bright ? look_.cloth : look_.metal.darker(0.15));
    if (bright) {
        art::limb(cr, x, y - h * 0.32, x, y + h * 0.28, 2.0, look_.trim, 0.6);
        art::limb(cr, x - w * 0.28, y - h * 0.08, x + w * 0.28, y - h * 0.08, 2.0, look_.trim, 0.6);
    } else {
        art::ellipse(cr, x, y - h * 0.05, w * 0.14, w * 0.14);
        art::shadeRound(cr, look_.metal.lighter(0.2), 0.8);
    }
}

// Draws the trail in figure coordinates, then moves the origin to the hand and rotates, so that
// each weapon can be described as standing upright with its tip towards -y. It reads only H from
// the Frame; paintMushroom() depends on that, as its Frame has nothing else set.
void CharacterPainter::paintWeapon(cairo_t* cr, const Pose& pose, const Frame& f, double hx, double hy,
                                   double angle) const {
    const double H = f.H;
    // The slash trail on the strike frame, drawn under the blade.
    const bool slashes = look_.weapon != Weapon::Staff && look_.weapon != Weapon::Wand;
    if (pose.attack == 2 && slashes) {
        static constexpr double startAngle[] = {40, 320, 160};   // West, South, North: frame 0's angle
        const int idx = pose.facing == Facing::West ? 0 : (pose.facing == Facing::South ? 1 : 2);
        // Weapon angles count from straight up and cairo's from +x, hence the 90 degrees. Facing
        // South the trail runs from 320 - 90 = 230 down to 200 - 90 = 110, a sweep of 120 degrees.
        const double a0 = deg(startAngle[idx] - 90), a1 = deg(angle - 90);
        const double reach = look_.weapon == Weapon::Claws ? H * 0.22 : H * 0.45;
        for (int i = 0; i < (look_.weapon == Weapon::Claws ? 3 : 1); ++i) {
            cairo_new_path(cr);
            // The negative arc matches the falling angles of the swing. Facing West it goes from
            // -50 to 165; cairo takes 360 off the end, giving -195 and a sweep of 145 degrees over
            // the head. A plain cairo_arc would draw the other part of the circle.
            cairo_arc_negative(cr, hx, hy, reach + i * 3.5, a0, a1);
            art::stroke(cr, Color{1, 1, 1, 0.55}, look_.weapon == Weapon::Claws ? 1.6 : 5.5);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, deg(angle));
    const Color metal = look_.metal;
    switch (look_.weapon) {
    case Weapon::Sword:
    case Weapon::BigSword: {
        const bool big = look_.weapon == Weapon::BigSword;
        // For H = 50 the blade tip is 23 px from the hand, or 31 px for the big sword. Guard and
        // pommel are painted after the blade, so they cover its lower end.
        const double L = H * (big ? 0.62 : 0.46), bw = big ? 3.2 : 2.3;
        art::limb(cr, 0, 3.5, 0, -2.5, 2.6, Color::hex(0x6a4428), 1.2);
        const double xy[] = {-bw, -3, -bw, -L + 4, 0, -L, bw, -L + 4, bw, -3};
        art::polygon(cr, xy, 5);
        art::shade(cr, metal, 1.4);
        art::limb(cr, 0, -5, 0, -L + 5, 0.9, metal.lighter(0.5), 0);
        art::roundedRect(cr, -5.5, -4, 11, 2.8, 1.2);
        art::shade(cr, Color::hex(0xd0a040), 1.1);
        art::ellipse(cr, 0, 4.2, 1.8, 1.8);
        art::shadeRound(cr, Color::hex(0xd0a040), 1);
        break;
    }
    case Weapon::Club: {
        const double L = H * 0.5;
        art::limb(cr, 0, 3, 0, -L * 0.35, 3.2, kWood.darker(0.1), 1.3);
        cairo_new_path(cr);
        cairo_move_to(cr, -2.2, -L * 0.3);
        cairo_curve_to(cr, -4.5, -L * 0.7, -5.5, -L, 0, -L - 1.5);
        cairo_curve_to(cr, 5.5, -L, 4.5, -L * 0.7, 2.2, -L * 0.3);
        cairo_close_path(cr);
        art::shade(cr, metal, 1.4);
        art::ellipse(cr, -2, -L * 0.75, 0.9, 0.9);
        art::ellipse(cr, 2.2, -L * 0.62, 0.9, 0.9);
        art::fill(cr, Color::hex(0xc8ccd4));
        break;
    }
    case Weapon::Axe: {
        const double L = H * 0.5;
        art::limb(cr, 0, 4, 0, -L, 2.6, kWood, 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, -1, -L + 1);
        // The blade is on the -x side only. Attack angles fall from frame 0 to frame 2, which
        // turns the weapon towards -x, so the cutting edge leads the blow.
        cairo_curve_to(cr, -6, -L - 1, -9, -L + 1, -10, -L - 2);
        cairo_curve_to(cr, -11, -L + 4, -10, -L + 8, -9, -L + 10);
        cairo_curve_to(cr, -7, -L + 8, -4, -L + 8, -1, -L + 8);
        cairo_close_path(cr);
        art::shade(cr, metal, 1.4);
        art::limb(cr, -9.2, -L - 0.5, -8.6, -L + 8.5, 1.0, metal.lighter(0.55), 0);
        break;
    }
    case Weapon::Hammer: {
        const double L = H * 0.4;
        art::limb(cr, 0, 4, 0, -L, 3.0, kWood, 1.2);
        art::roundedRect(cr, -8, -L - 5, 16, 10, 2);
        art::shade(cr, metal, 1.6);
        if (look_.spots) art::glow(cr, 0, -L, 8, look_.accent.withAlpha(0.55));
        break;
    }
    case Weapon::Staff:
    case Weapon::Wand: {
        const bool wand = look_.weapon == Weapon::Wand;
        // For staffs and wands, metal is the colour of the shaft. A staff with H = 50 has L =
        // 47.5: the shaft ends at -38 and an orb of radius 4.5 sits on it, centred at -42.5.
        const double L = H * (wand ? 0.5 : 0.95);
        art::limb(cr, 0, wand ? 3 : 8, 0, -L * 0.8, wand ? 2.2 : 2.6, metal, 1.2);
        const double orb = H * (wand ? 0.07 : 0.09);
        // The glow builds up to the strike and drops back to its resting strength in frame 3. For
        // that staff its radius is 5.8 at rest and 16 in frame 2.
        double power = 0.35;
        if (pose.attack == 0) power = 0.5;
        if (pose.attack == 1) power = 0.8;
        if (pose.attack == 2) power = 1.3;
        art::glow(cr, 0, -L * 0.8 - orb, orb * 2.4 * power + 2, look_.accent.withAlpha(0.6));
        art::limb(cr, -orb * 0.9, -L * 0.78, -orb * 0.5, -L * 0.8 - orb * 1.6, 1.4, metal, 0.8);
        art::limb(cr, orb * 0.9, -L * 0.78, orb * 0.5, -L * 0.8 - orb * 1.6, 1.4, metal, 0.8);
        art::ellipse(cr, 0, -L * 0.8 - orb, orb, orb);
        art::shadeRound(cr, look_.accent, 1.2);
        art::gloss(cr, -orb * 0.3, -L * 0.8 - orb * 1.35, orb * 0.3, orb * 0.25, 0.9);
        if (pose.attack == 2) {
            for (int i = 0; i < 4; ++i) {
                // Four sparks on the diagonals around the orb, from 1.6 to 3.2 orb radii out, so
                // they start clear of its edge. They turn with the weapon.
                const double a = deg(45 + i * 90);
                art::limb(cr, std::cos(a) * orb * 1.6, -L * 0.8 - orb + std::sin(a) * orb * 1.6,
                          std::cos(a) * orb * 3.2, -L * 0.8 - orb + std::sin(a) * orb * 3.2, 1.2,
                          look_.accent.lighter(0.6), 0);
            }
        }
        break;
    }
    case Weapon::Claws: {
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 1.8, -1.5);
            cairo_curve_to(cr, i * 2.2, -4, i * 2.2 - 1, -6, i * 2.4 - 2.2, -7.5);
            // outlineOf() needs no art:: here because the compiler also searches the namespace of
            // its argument. The wide outline stroke has to come before the thin metal one on the
            // same curve.
            art::stroke(cr, outlineOf(metal), 2.4);
            cairo_new_path(cr);
            cairo_move_to(cr, i * 1.8, -1.5);
            cairo_curve_to(cr, i * 2.2, -4, i * 2.2 - 1, -6, i * 2.4 - 2.2, -7.5);
            art::stroke(cr, metal, 1.2);
        }
        break;
    }
    // Nothing to draw for these: bows have a painter of their own. The case still falls through to
    // the restore below, which has to match the save.
    case Weapon::Bow:
    case Weapon::None: break;
    }
    cairo_restore(cr);
}

// Places the bow first and then fits arms to it, the reverse of other weapons, where the hand
// comes first. Arms are painted before the bow, so the wood and the string lie over the hands.
void CharacterPainter::paintBow(cairo_t* cr, const Pose& pose, const Frame& f) const {
    const double H = f.H;
    const int a = pose.attack;
    const bool shooting = a >= 0;
    // How far the string is drawn back: half drawn, fully drawn, released, settling. Together with
    // its resting place at x = 4, the middle of the string is at 8, 13, 4 and 6.
    static constexpr double pullByFrame[] = {4, 9, 0, 2};
    const double pull = shooting ? pullByFrame[a] : 0;
    const double half = H * 0.3;
    double cx, cy, rot;
    if (!shooting) {
        // Carried at the side, string inwards.
        if (pose.facing == Facing::West) { cx = -f.W * 0.25 + pose.armSwing * 3; cy = f.hipY - 3; }
        else if (pose.facing == Facing::South) { cx = -f.W * 0.72; cy = f.hipY - 3; }
        else { cx = f.W * 0.72; cy = f.hipY - 3; }
        // The string is on the +x side of the bow. A half turn for North, where the bow is carried
        // on the right, puts the string next to the body again.
        rot = pose.facing == Facing::South ? 0 : (pose.facing == Facing::North ? deg(180) : 0);
    } else if (pose.facing == Facing::West) {
        cx = -f.W * 0.6 - 3; cy = f.torsoTop + 7; rot = 0;
    } else if (pose.facing == Facing::South) {
        // The bow shoots towards -x before rotation. Turning it by -90 degrees makes that down the
        // screen, towards the viewer, and by +90 degrees up the screen, away from the viewer.
        cx = 0; cy = f.hipY - 1; rot = deg(-90);
    } else {
        cx = 0; cy = f.torsoTop - 3; rot = deg(90);
    }
    // Arms to the grip and the string.
    const double sy = f.torsoTop + f.armW * 0.6;
    // Does by hand the same move and rotation that cairo applies further down, because the arms
    // are painted in figure coordinates and must still end on points of the bow. Facing South at
    // full draw, local (13, 0) becomes 13 px above the grip. If the transform below changes, this
    // has to change with it.
    auto local = [&](double lx, double ly, double& x, double& y) {
        x = cx + lx * std::cos(rot) - ly * std::sin(rot);
        y = cy + lx * std::sin(rot) + ly * std::cos(rot);
    };
    double gx, gy, px, py;
    local(0, 0, gx, gy);
    local(4 + pull, 0, px, py);
    if (shooting && pose.facing == Facing::West) {
        paintArm(cr, f, f.W * 0.15, sy, px + 1, py, true);
    } else if (shooting && pose.facing == Facing::South) {
        paintArm(cr, f, -(f.W / 2 - f.armW * 0.3), sy, gx - half * 0.55, gy, true);
        paintArm(cr, f, f.W / 2 - f.armW * 0.3, sy, px + 1, py - 1, true);
    } else if (!shooting) {
        const double sx = pose.facing == Facing::West ? f.W * 0.05
                                                      : (pose.facing == Facing::South ? -1 : 1) * (f.W / 2 - f.armW * 0.3);
        const double other = pose.facing == Facing::South ? 1 : -1;
        if (pose.facing != Facing::West)
            paintArm(cr, f, other * (f.W / 2 - f.armW * 0.3), sy, other * (f.W / 2 + f.armW * 0.25),
                     f.hipY + 1 + pose.armSwing * 2.5 * other, true);
        else
            paintArm(cr, f, f.W * 0.15, sy, f.W * 0.15 - pose.armSwing * 3.5, f.hipY + 1, true);
        paintArm(cr, f, sx, sy, gx, gy, true);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    // Forward is -x in the bow's own frame.
    const Color wood = look_.metal;
    // An arrow is on the string only until the release in frame 2. Its tail follows the string
    // while the head stays just beyond the bow.
    if (shooting && (a == 0 || a == 1)) {
        art::limb(cr, 4 + pull, 0, -half * 0.9, 0, 1.4, Color::hex(0x8a6a4a), 0.8);
        const double tip[] = {-half * 0.9 - 3.5, 0, -half * 0.9, -2, -half * 0.9, 2};
        art::polygon(cr, tip, 3);
        art::shade(cr, Color::hex(0xc8ccd4), 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 4, -half);
    cairo_line_to(cr, 4 + pull, 0);
    cairo_line_to(cr, 4, half);
    art::stroke(cr, Color::hex(0xf0ead8, 0.9), 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, -half);
    cairo_curve_to(cr, -half * 0.45, -half * 0.8, -half * 0.45, half * 0.8, 4, half);
    // The bow is stroked wide in the outline colour and then 2.2 px in its own colour, which
    // leaves a 1 px border on each side. It takes its colour from metal.
    art::stroke(cr, outlineOf(wood), 4.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, -half);
    cairo_curve_to(cr, -half * 0.45, -half * 0.8, -half * 0.45, half * 0.8, 4, half);
    art::stroke(cr, wood, 2.2);
    if (shooting && a == 2) {
        // Speed lines in place of the arrow: the middle one is 8 px long and the outer two 5 px,
        // which suggests a point.
        for (int i = -1; i <= 1; ++i) art::limb(cr, -half * 0.6, i * 3.0, -half * 0.6 - 8 + std::abs(i) * 3, i * 3.0, 1, Color{1, 1, 1, 0.7}, 0);
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Slimes and mushrooms have bodies of their own.

void CharacterPainter::paintSlime(cairo_t* cr, const Pose& pose) const {
    // A slime is one blob and reads only its height, skin, accent, spots and glowEyes; gear in the
    // look has no effect. It also ignores bob and lunge from the Pose and uses tables of its own.
    const double H = std::max(30.0, look_.characterHeight - 22);
    double sx = 1, sy = 1, lift = 0, lean = 0;
    if (pose.motion == Motion::Hold) {
        static constexpr double squash[] = {1.0, 0.97, 0.94, 0.97};
        sy = squash[pose.frame];
        // Width grows as height shrinks, so that the blob seems to keep its volume: sx * sx * sy
        // stays 1 for a round body. A squash to 0.84 gives a width factor of about 1.09. sy must
        // stay above 0.
        sx = 1.0 / std::sqrt(sy);
    } else if (pose.motion == Motion::Move) {
        static constexpr double squash[] = {0.84, 1.1, 1.04, 0.92};
        // One hop: pressed flat on the ground, stretched while rising by 4, highest at 7, nearly
        // down at 2. The flattest shape belongs to the frame with no lift, where it lands and
        // takes off.
        static constexpr double up[] = {0, 4, 7, 2};
        sy = squash[pose.frame];
        sx = 1.0 / std::sqrt(sy);
        lift = up[pose.frame];
    } else {
        static constexpr double squash[] = {0.8, 1.08, 0.9, 0.95};
        static constexpr double forward[] = {-2, 3, 8, 3};
        sy = squash[pose.frame];
        sx = 1.0 / std::sqrt(sy);
        lean = forward[pose.frame];
    }
    double dx = 0, dy = 0;
    // The attack leans 8 px at most sideways, but vertical travel is halved, so facing South or
    // North it is 4 px.
    if (pose.facing == Facing::West) dx = -lean;
    if (pose.facing == Facing::South) dy = lean * 0.5;
    if (pose.facing == Facing::North) dy = -lean * 0.5;
    // w is half the width and h the full height. With characterHeight 70, H is 48 and the resting
    // slime is about 60 px wide and 39 px high.
    const double w = H * 0.62 * sx, h = H * 0.82 * sy;
    const double bottom = dy - lift;
    const Color c = look_.skin;
    // Painted before the body so the blob covers it. It follows dx but not the lift, and that
    // growing gap is what makes the hop readable.
    if (lift > 0) {   // its own shadow stays on the ground while it hops
        art::ellipse(cr, dx, -2, w * 0.8, 3);
        art::fill(cr, kShadowTone.withAlpha(0.25));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, dx - w, bottom);
    cairo_curve_to(cr, dx - w * 1.05, bottom - h * 0.7, dx - w * 0.45, bottom - h, dx, bottom - h);
    cairo_curve_to(cr, dx + w * 0.45, bottom - h, dx + w * 1.05, bottom - h * 0.7, dx + w, bottom);
    cairo_curve_to(cr, dx + w * 0.6, bottom + 2.5, dx - w * 0.6, bottom + 2.5, dx - w, bottom);
    cairo_close_path(cr);
    art::shadeRound(cr, c, 2.2);
    const double cy = bottom - h * 0.45;
    // For a slime, spots asks for surface detail and glowEyes picks which: glowing cracks with it,
    // pebbles without. The eyes themselves look the same in both cases.
    if (look_.spots) {
        if (look_.glowEyes) {
            // Magma: glowing cracks.
            cairo_new_path(cr);
            cairo_move_to(cr, dx - w * 0.6, bottom - h * 0.2);
            cairo_line_to(cr, dx - w * 0.2, bottom - h * 0.35);
            cairo_line_to(cr, dx + w * 0.1, bottom - h * 0.15);
            cairo_line_to(cr, dx + w * 0.55, bottom - h * 0.3);
            art::stroke(cr, look_.accent, 1.8);
            art::glow(cr, dx, bottom - h * 0.25, w * 0.8, look_.accent.withAlpha(0.35));
        } else {
            // Stone: pebbles on its back.
            const double pebbles[][3] = {{-0.45, 0.75, 0.2}, {0.35, 0.8, 0.16}, {0.05, 0.92, 0.14}, {0.6, 0.45, 0.12}};
            for (const auto& p : pebbles) {
                art::ellipse(cr, dx + p[0] * w, bottom - p[1] * h, p[2] * w, p[2] * w * 0.8);
                art::shade(cr, c.darker(0.2), 1.2);
            }
        }
    }
    art::gloss(cr, dx - w * 0.45, bottom - h * 0.72, w * 0.22, h * 0.1, 0.7);
    if (pose.facing != Facing::North) {
        const double ex = pose.facing == Facing::West ? dx - w * 0.45 : dx;
        const double spread = pose.facing == Facing::West ? 0 : w * 0.32;
        for (int s : {-1, 1}) {
            if (pose.facing == Facing::West && s > 0) continue;
            const double x = ex + s * spread;
            art::ellipse(cr, x, cy, 2.6, 3.4);
            art::fill(cr, Color::hex(0xffffff));
            art::ellipse(cr, x + (pose.facing == Facing::West ? -0.8 : 0), cy + 0.6, 1.6, 2.2);
            art::fill(cr, kInk);
        }
        if (pose.facing == Facing::South) {
            cairo_new_path(cr);
            cairo_arc(cr, dx, cy + 4, 3, deg(20), deg(160));
            art::stroke(cr, kInk, 1.2);
        }
    }
}

void CharacterPainter::paintMushroom(cairo_t* cr, const Pose& pose) const {
    // Here bulk scales the whole creature, not just its trunk. With H = 50 the stem is 18 px wide
    // and runs from -30 to -2.5, and the cap is 56 px wide.
    const double H = std::max(30.0, look_.characterHeight - 20) * look_.bulk;
    const bool side = pose.facing == Facing::West;
    const double bob = pose.bob + (pose.motion == Motion::Move ? -std::abs(pose.legSwing) * 1.5 : 0);
    double lean = pose.attack >= 0 ? (pose.attack == 2 ? 3 : 1) : 0;
    cairo_save(cr);
    // The strike leans 3 px to the left facing West, and 1.5 px down facing South. The vertical
    // term for the other views is negative, so a strike facing West also rises by 1.5 px.
    cairo_translate(cr, side ? -lean : 0, pose.facing == Facing::South ? lean * 0.5 : -lean * 0.5);
    // Feet.
    for (int s : {-1, 1}) {
        const double fwd = pose.legSwing * s;
        const double x = side ? -fwd * 3.5 : s * H * 0.12;
        const double y = side ? 0 : (fwd > 0 ? 1 : (fwd < 0 ? -1.5 : 0));
        art::ellipse(cr, x, y - 2, H * 0.09, H * 0.06);
        art::shade(cr, look_.skin.darker(0.3), 1.4);
    }
    // Stem body with the face.
    const double stemW = H * 0.36, stemTop = -H * 0.6 + bob, stemBottom = -2.5 + bob * 0.3;
    art::roundedRect(cr, -stemW / 2, stemTop, stemW, stemBottom - stemTop, stemW * 0.42);
    art::shade(cr, look_.skin);
    const double faceY = stemTop + (stemBottom - stemTop) * 0.38;
    if (pose.facing != Facing::North) {
        const double ex = side ? -stemW * 0.25 : 0;
        for (int s : {-1, 1}) {
            if (side && s > 0) continue;
            const double x = side ? ex : s * stemW * 0.22;
            art::ellipse(cr, x, faceY, 1.6, 2.3);
            art::fill(cr, kInk);
            art::gloss(cr, x - 0.4, faceY - 0.8, 0.5, 0.5, 0.9);
        }
        if (!side) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, faceY + 2.5, 2.2, deg(20), deg(160));
            art::stroke(cr, kInk, 1.1);
        }
    }
    // Stubby arms; the wand in the front one.
    const double armY = stemTop + (stemBottom - stemTop) * 0.55;
    const double wave = pose.attack >= 0 ? (pose.attack == 2 ? -6 : -3) : pose.armSwing * 1.5;
    const double hx = side ? -stemW * 0.55 - (pose.attack >= 0 ? 3 : 0) : -stemW * 0.7;
    const double hy = armY + 4 + wave;
    // Stands in for a full body Frame: the weapon's size depends on H alone, and the other
    // measures stay 0.
    Frame wand;
    wand.H = H;
    // hx is negative, so -hx puts the weapon on the right for the view from behind. It goes down
    // before the arms and the cap, which can then cover it; in the other views it comes after the
    // arms.
    if (pose.facing == Facing::North) paintWeapon(cr, pose, wand, -hx, hy, 10);
    art::limb(cr, side ? 0 : -stemW * 0.45, armY, hx, hy, 3.2, look_.skin);
    if (!side) art::limb(cr, stemW * 0.45, armY, stemW * 0.7, armY + 4 - wave * 0.3, 3.2, look_.skin);
    if (pose.facing != Facing::North) {
        static constexpr double west[] = {350, 320, 290, 330};
        const double angle = pose.attack >= 0 ? (side ? west[pose.attack] : 350.0 - pose.attack * 2) : (side ? 355 : 345);
        paintWeapon(cr, pose, wand, hx, hy, angle);
    }
    // The cap.
    const double capW = H * 0.56, capH = H * 0.36, capY = stemTop + 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -capW, capY);
    cairo_curve_to(cr, -capW * 1.02, capY - capH * 1.1, capW * 1.02, capY - capH * 1.1, capW, capY);
    cairo_curve_to(cr, capW * 0.6, capY + capH * 0.28, -capW * 0.6, capY + capH * 0.28, -capW, capY);
    cairo_close_path(cr);
    art::shade(cr, look_.cloth, 2.2);
    if (look_.spots) {
        const double spots[][3] = {{-0.5, 0.45, 0.16}, {0.1, 0.75, 0.2}, {0.55, 0.4, 0.13}, {-0.15, 0.3, 0.1}};
        for (const auto& s : spots) {
            art::ellipse(cr, s[0] * capW, capY - s[1] * capH, s[2] * capW, s[2] * capW * 0.75);
            art::fill(cr, look_.accent.withAlpha(0.95));
        }
    }
    art::gloss(cr, -capW * 0.4, capY - capH * 0.75, capW * 0.18, capH * 0.1, 0.5);
    // A crown is the one hat a mushroom can wear; other values are ignored. The borrowed hat
    // painter is told of a head sitting in the upper part of the cap, with a radius of 0.45 capW,
    // which is 12.6 for H = 50. The crown is in its front pass, hence true.
    if (look_.hat == Hat::Crown) {
        Frame f{};
        f.R = capW * 0.45;
        f.headY = capY - capH * 0.62;
        paintHat(cr, pose, f, true);
    }
    cairo_restore(cr);
}
