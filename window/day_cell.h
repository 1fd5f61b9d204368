// One day cell of the grid: a label that knows its index and reports clicks.
// Its caption and colours are its whole state; nothing else remembers them.
#pragma once

#include <QColor>
#include <QLabel>
#include <functional>

namespace daywheel {

class DayCell : public QLabel {
    Q_OBJECT
public:
    DayCell(int index, QWidget *parent);

    int index() const { return m_index; }
    QColor background() const;
    QColor textColour() const;
    void setBackground(const QColor &colour);
    void setTextColour(const QColor &colour);

    // What a screen reader says: "Friday 5 March 2024, today"; `page` names the
    // month and year the grid shows ("March 2024"), the column gives the weekday.
    void setPageName(std::function<QString()> page) { m_page = std::move(page); }
    QString spokenText() const;
    bool isSelected() const;

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void announceState();

    int m_index;
    std::function<QString()> m_page;
};

}  // namespace daywheel
