// A peer for the start-up and memory figures: a fixed 554 x 385 window that holds
// Qt's own month calendar, QCalendarWidget, as a program using the toolkit's
// calendar would show it.
#include <QApplication>
#include <QCalendarWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(554, 385);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QCalendarWidget);
    window.show();
    return app.exec();
}
