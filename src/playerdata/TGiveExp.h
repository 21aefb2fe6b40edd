#pragma once

/// The experience one kill hands out.
struct TGiveExp {
    int exp = 0;   ///< the monster's experience, plus 10 for a middle boss
    int level = 0; ///< the killed monster's level; carried along, not used by the rules
};
