#pragma once
#include <array>

class ICallToScene;
namespace eng {
class Label;
class LayerColor;
} // namespace eng

/// The Stat page: the hero's total stats beside his class, experience and vitals. Its nodes
/// belong to the two panels it is built in.
class StatPage {
public:
    void init(ICallToScene* scene, eng::LayerColor* finalPanel, eng::LayerColor* infoPanel);
    /// The total stats, then the profile.
    void bindContents();
    void bindFinalStat();
    void bindProfile();

private:
    static constexpr int STAT_ROW_COUNT = 7;
    static constexpr int INFO_ROW_COUNT = 4;

    ICallToScene* m_scene = nullptr;
    std::array<eng::Label*, STAT_ROW_COUNT> m_statCaptionLabels{};
    std::array<eng::Label*, STAT_ROW_COUNT> m_statValueLabels{};
    eng::Label* m_statAndLabel = nullptr;
    std::array<eng::Label*, INFO_ROW_COUNT> m_infoCaptionLabels{};
    std::array<eng::Label*, INFO_ROW_COUNT> m_infoValueLabels{};
};
