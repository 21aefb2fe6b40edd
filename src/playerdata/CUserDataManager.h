#pragma once

#include "world/TWorldData.h"

class ICallToScene;

/// The player's data as the rest of the game asks for it: class level, the saved world, and
/// (as the inventories arrive) items, totems and experience.
/// For now it holds a new game's values: class level 1, the Prairie.
class CUserDataManager {
public:
    void init(ICallToScene* scene) { m_scene = scene; }

    [[nodiscard]] int getClassLv() const { return m_classLv; }
    /// Developer runs set the level directly; the game raises it through experience.
    void setClassLv(int level);
    /// The world the save data holds.
    [[nodiscard]] WorldID getUserWorldId() const { return WorldPrairie; }

private:
    ICallToScene* m_scene = nullptr;
    int m_classLv = 1;
};
