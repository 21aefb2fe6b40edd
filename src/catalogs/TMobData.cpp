/*
 * Defines the empty skill that monsters hold by default: no effect and all numbers zero.
 */
#include "catalogs/TMobData.h"

const TMobSkillData TMobSkillData::ZERO{NoEffect, 0, 0.f, 0.f};
