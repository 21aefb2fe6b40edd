#pragma once

/// Where a record shown in the menu comes from: it decides what a thumbnail shows, when it
/// reacts and which actions the details panel offers.
enum DetailsType : int {
    DetailsEquipedItem = 0,
    DetailsInventoryItem = 1,
    DetailsShopItem = 2,
    DetailsSellItem = 3,
    DetailsEquipedTotem = 4,
    DetailsTotem = 5,
    DetailsNone = 6,
};
