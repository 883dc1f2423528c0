/*
 * Keeps names in the order they were added, duplicates included, and finds them by a linear
 * search.
 */
#include "TStringList.h"

#include "Exceptions.h"
#include "Format.h"

#include <QString>

int TStringList::Add(const std::string& text) {
    items_.push_back(text);
    return Count() - 1;
}

void TStringList::Clear() {
    items_.clear();
}

const std::string& TStringList::Strings(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(Format("List index out of bounds (%d)", index));
    return items_[index];
}

// Compares as Unicode text, since folding single bytes would miss letters outside ASCII; among
// duplicates the lowest index wins.
int TStringList::IndexOf(const std::string& text) const {
    const QString wanted = QString::fromStdString(text);
    for (int i = 0; i < Count(); ++i)
        if (QString::fromStdString(items_[i]).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
