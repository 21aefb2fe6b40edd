#pragma once
#include "playerdata/SAVE_KEY.h"

/// Puts the process-wide save and load slot numbers back as they were when it was made.
class SavedSaveSlots {
  public:
    ~SavedSaveSlots()
    {
        SAVE_KEY::dataPtrForSave = m_save;
        SAVE_KEY::dataPtrForLoad = m_load;
    }

  private:
    int m_save = SAVE_KEY::dataPtrForSave;
    int m_load = SAVE_KEY::dataPtrForLoad;
};
