// The floor any window with text pays: a fixed-size window with one label.
// For the click measures it also answers a click the least a window can: a click
// on the label changes its text, a press elsewhere opens a popup with one label,
// made afresh for every opening (and deleted on closing), as a first opening is.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class Popup : public QLabel {
public:
    Popup() : QLabel(QStringLiteral("Today"), nullptr, Qt::Popup)
    {
        setFixedSize(57, 200);
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QLabel::keyPressEvent(event);
    }
};

class Window : public QWidget {
public:
    Window() : m_label(QStringLiteral("Today"), this)
    {
        setFixedSize(554, 385);
        m_label.move(26, 160);
    }

protected:
    // A button acts on the release, a drop-down list opens on the press.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_label.geometry().contains(event->position().toPoint()))
            m_label.setText(m_label.text() == QLatin1String("Today") ? QStringLiteral("Today.")
                                                                     : QStringLiteral("Today"));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_label.geometry().contains(event->position().toPoint()))
            return;
        if (!m_popup)
            m_popup = new Popup;
        m_popup->move(mapToGlobal(event->position().toPoint()));
        m_popup->show();
    }

public:
    // The label grows to its text, as a label clock's must: it was sized to "Today" when shown.
    void setTime(const QString &text)
    {
        m_label.setText(text);
        m_label.adjustSize();
    }

private:
    QLabel m_label;
    QPointer<Popup> m_popup;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.show();
    // --tick: the least a clock drawn by Qt Widgets pays when idle: the label shows the
    // time, written every 480 ms as Daywheel's tick writes its fields.
    QTimer tick;
    if (app.arguments().contains(QLatin1String("--tick"))) {
        QObject::connect(&tick, &QTimer::timeout, &window,
                         [&window] { window.setTime(QTime::currentTime().toString(QStringLiteral("h:mm:ss AP"))); });
        tick.start(480);
    }
    return app.exec();
}
