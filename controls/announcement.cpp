#include "controls/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace daywheel {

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

void announce(QWidget *from, const QString &text)
{
    if (!from || !QAccessible::isActive())
        return;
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
}

}  // namespace daywheel
