#include "calendar/year_list.h"

namespace daywheel {

int YearList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kYears;
}

// The box reads an entry's text through the display and the edit role, as it
// would from a stored item; every other role is left to the view's defaults.
QVariant YearList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.column() != 0 || index.row() < 0 || index.row() >= kYears)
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

QModelIndexList YearList::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                Qt::MatchFlags flags) const
{
    const bool exactText = (flags & Qt::MatchTypeMask) == Qt::MatchExactly && !(flags & Qt::MatchWrap) &&
                           (role == Qt::DisplayRole || role == Qt::EditRole) && start.row() == 0 &&
                           !start.parent().isValid() && hits != 0 && value.userType() == QMetaType::QString;
    if (!exactText)
        return QAbstractListModel::match(start, role, value, hits, flags);
    // Only the canonical text of 1 to 9999 is an entry: no sign, no leading zero, no blank.
    const QString text = value.toString();
    bool isNumber = false;
    const int year = text.toInt(&isNumber);
    if (!isNumber || year < 1 || year > kYears || QString::number(year) != text)
        return {};
    return {index(year - 1)};
}

}  // namespace daywheel
