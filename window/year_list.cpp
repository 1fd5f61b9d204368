#include "window/year_list.h"

namespace daywheel {

int YearList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kYears;
}

// The box reads an entry's text through the display and the edit role, as it
// would from a stored item; every other role is left to the view's defaults.
QVariant YearList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.column() != 0 || index.row() < 0
        || index.row() >= kYears)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return QString::number(index.row() + 1);
    return {};
}

Qt::ItemFlags YearList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

}  // namespace daywheel
