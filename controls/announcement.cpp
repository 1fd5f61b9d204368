#include "controls/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace daywheel {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

const QString kObjectName = QStringLiteral("Announcement");

// A widget of no size that is shown only to be announced; its name is the text.
class Announcement final : public QWidget {
public:
    explicit Announcement(QWidget *window) : QWidget(window)
    {
        setObjectName(kObjectName);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

class AnnouncementAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (object && object->objectName() == kObjectName && dynamic_cast<Announcement *>(object))
        return new AnnouncementAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

}  // namespace
#endif

void announce(QWidget *from, const QString &text)
{
    if (!from || !QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement: heard without the word "notification", and nothing is
    // left in the window for a reader's review to find.
    QAccessibleAnnouncementEvent event(from->window(), text);
    QAccessible::updateAccessibility(&event);
#else
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
    QWidget *window = from->window();
    // Found by its name: findChild of Qt 6.8 takes only classes of Q_OBJECT's.
    QWidget *note = window->findChild<QWidget *>(kObjectName, Qt::FindDirectChildrenOnly);
    if (!dynamic_cast<Announcement *>(note))
        note = new Announcement(window);
    // Each announcement is a new showing, so the same words said twice are heard twice.
    note->hide();
    note->setAccessibleName(text);
    note->show();
#endif
}

}  // namespace daywheel
