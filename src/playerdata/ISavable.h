#pragma once

/// A block of player data that writes and reads its keys in the save slots.
class ISavable {
public:
    virtual void save() = 0;
    virtual void load() = 0;

protected:
    ~ISavable() = default;
};
