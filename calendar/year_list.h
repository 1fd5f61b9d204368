// The year box's list: "1" to "9999", entry k holding the decimal text of k + 1.
// The texts are made when a view or a search asks for them, not stored: 9999
// stored items cost about 3 MB and their creation a good part of the start-up.
#pragma once

#include <QAbstractListModel>

namespace daywheel {

class YearList final : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kYears = 9999;

    explicit YearList(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The year of an exact text is its row: no need to make 9999 texts to find it.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits,
                          Qt::MatchFlags flags) const override;
};

}  // namespace daywheel
