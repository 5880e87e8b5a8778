#pragma once
// The player's local display settings, stored as JSON with its members in this order.
#include "Platform/Json/Json.h"

struct Settings {
    bool showFlask = true;
    bool showWithMask = true;
    bool showSlim = true;
    int flexRowCount = 2;     // rows of the recently-used panel
    int flexColumnCount = 5;  // columns of the recently-used panel
    int fixedColumnCount = 4; // columns of the pinned panel (always 2 rows)
    bool newInventedNotification = true;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("showFlask", self.showFlask);
        field("showWithMask", self.showWithMask);
        field("showSlim", self.showSlim);
        field("flexRowCount", self.flexRowCount);
        field("flexColumnCount", self.flexColumnCount);
        field("fixedColumnCount", self.fixedColumnCount);
        field("newInventedNotification", self.newInventedNotification);
    }
};
