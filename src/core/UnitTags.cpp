/*
 * Answers tag questions by exact comparison, so summoned units are not pets.
 */
#include "core/UnitTags.h"

bool isUserTag(int tag) { return tag == USER_TAG; }
bool isPet1Tag(int tag) { return tag == PET1_TAG; }
bool isPet2Tag(int tag) { return tag == PET2_TAG; }
bool isPetTag(int tag) { return isPet1Tag(tag) || isPet2Tag(tag); }
