#pragma once

/// A request for a page of the totem list: how to sort it, which episode to keep and which
/// part of the sorted list to return. The defaults ask for every kind in MobID order.
struct TGetMonsterInfo {
    /// sortType values; any other value keeps MobID order.
    static constexpr int SORT_BY_LEVEL = 1;
    static constexpr int SORT_BY_OWNED_THEN_STAT = 2;
    /// The episode filter that keeps both episodes.
    static constexpr int ALL_EPISODES = 2;

    int sortType = 0;
    int episode = ALL_EPISODES;
    int offset = 0;
    int count = 30;
};
