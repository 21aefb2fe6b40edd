#include "playerdata/CUserDataManager.h"

#include <algorithm>

namespace {
constexpr int MIN_CLASS_LV = 1;
constexpr int MAX_CLASS_LV = 100;
} // namespace

void CUserDataManager::setClassLv(int level) { m_classLv = std::clamp(level, MIN_CLASS_LV, MAX_CLASS_LV); }
