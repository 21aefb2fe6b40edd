#pragma once
#include <string>

class ICallToScene;
class LabelWithBackLayer;

/// The box that shows a world's name (or that a warp opened) at the top of the screen for two
/// seconds, then fades it out. The box belongs to the scene layer, drawn over the map and the HUD.
class DisplayNameOfWorld {
public:
    void init(ICallToScene* scene);
    void displayWorldName(const std::string& text);
    void displayOpenWarp();
    void display(const std::string& text);

private:
    ICallToScene* m_scene = nullptr;
    LabelWithBackLayer* m_box = nullptr;
};
