// One day cell of the grid: a label that knows its index and reports clicks.
// Its caption and colours are its whole state; nothing else remembers them.
#pragma once

#include <QColor>
#include <QLabel>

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

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
};

}  // namespace daywheel
