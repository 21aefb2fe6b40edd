/*
 * Builds a frame-playing effect by handing its row to createWithRow.
 */
#include "effects/BasicEffect1.h"

BasicEffect1* BasicEffect1::create(const TEffectData* data, int ownerTag) { return createWithRow<BasicEffect1>(data, ownerTag); }
