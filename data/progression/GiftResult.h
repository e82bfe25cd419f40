#pragma once

#include "data/progression/ItemReceipt.h"

#include <vector>

// The outcome of opening one gift (PlayerGiftData::GiftResult): whether a gift was opened and the
// drawn receipts in grant order (empty when none was opened). A class of its own so that the event
// bus can name it without the gift record.
struct GiftResult {
    bool success = false;
    std::vector<ItemReceipt> itemReceipts;
};
