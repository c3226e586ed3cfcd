#pragma once

#include <QStringList>

// The state of a drop-down choice as a controller holds it: its items, the selected index
// (-1 for none) and whether the user may change it.
struct ComboChoice {
    QStringList items;
    int selected = -1;
    bool enabled = true;

    QString selectedText() const {
        return selected >= 0 && selected < items.size() ? items.at(selected) : QString();
    }
    bool operator==(const ComboChoice&) const = default;
};
