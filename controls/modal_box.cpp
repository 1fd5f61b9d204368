#include "controls/modal_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace daywheel {

namespace {

// The shade over the window while a sheet stands in front of it.
const QColor kShade(0, 0, 0, 0x30);

// Text from outside can hold a run of a hundred characters with no space in it (an
// error's name). A box grows to the width of its longest run, past the screen's or
// the window's edge: a run may break after this many characters instead.
constexpr qsizetype kLongestRun = 30;

QString wrappable(const QString &text)
{
    QString wrapped;
    wrapped.reserve(text.size());
    qsizetype run = 0;
    for (const QChar c : text) {
        wrapped += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run >= kLongestRun && !c.isHighSurrogate()) {
            wrapped += QChar(0x200B);  // zero width space: a place to break, drawn as nothing
            run = 0;
        }
    }
    return wrapped;
}

// The application's own palette and font, every role set: a child widget would
// otherwise take the owner window's, which the window's design changes.
void lookAsAWindow(QWidget *box)
{
    const QPalette app = QApplication::palette(box);
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            palette.setColor(g, r, app.color(g, r));
        }
    }
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    QFont font = QApplication::font(box);
    font.setResolveMask(QFont::AllPropertiesResolved);
    box->setFont(font);
}

// Covers the whole of a window and holds the box, framed, at its centre.
// Clicks and keys that would reach the window's controls end here; Tab goes round
// the box's buttons only; the window's close box closes the box, as the close box
// of a box in a window of its own does.
class Sheet final : public QWidget {
public:
    Sheet(QWidget *window, QMessageBox *box)
          : QWidget(window), m_window(window), m_box(box), m_focusBefore(window->focusWidget())
    {
        setObjectName(QStringLiteral("MessageSheet"));
        setGeometry(window->rect());
        m_card = new QFrame(this);
        m_card->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_card->setLineWidth(kBorder);
        lookAsAWindow(m_card);
        QPalette edge = m_card->palette();
        edge.setColor(QPalette::WindowText, edge.color(QPalette::Dark));
        m_card->setPalette(edge);
        // A child's layout takes the style's narrower margins for a child: keep a window's.
        const QMargins margins = box->layout()->contentsMargins();
        box->setParent(m_card, Qt::Widget);
        box->layout()->setContentsMargins(margins);
        lookAsAWindow(box);
        box->move(kBorder, kBorder);
        // The box sizes itself as it shows, and again when its text changes.
        box->installEventFilter(this);
        window->installEventFilter(this);
        raise();
        show();
    }

    // The focus goes back where it was, as it does when a box in a window of its own closes.
    ~Sheet() override
    {
        m_window->removeEventFilter(this);
        if (m_focusBefore)
            m_focusBefore->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Close) {
            event->ignore();
            m_box->close();
            return true;
        }
        if (event->type() == QEvent::Resize) {
            if (watched == m_window)
                setGeometry(m_window->rect());
            centreCard();
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kShade); }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }
    void keyPressEvent(QKeyEvent *event) override { event->accept(); }
    void keyReleaseEvent(QKeyEvent *event) override { event->accept(); }

    bool focusNextPrevChild(bool next) override
    {
        QList<QWidget *> stops;
        for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
            if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                stops.append(w);
        }
        if (stops.isEmpty())
            return true;
        const qsizetype at = stops.indexOf(QApplication::focusWidget());
        const qsizetype count = stops.size();
        const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
        stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    static constexpr int kBorder = 1;

    void centreCard()
    {
        const QSize card = m_box->size().grownBy(QMargins(kBorder, kBorder, kBorder, kBorder));
        m_card->setGeometry(QRect(QPoint((width() - card.width()) / 2, (height() - card.height()) / 2), card));
    }

    QWidget *m_window;
    QMessageBox *m_box;
    QFrame *m_card;
    QPointer<QWidget> m_focusBefore;
};

}  // namespace

ModalBox::Shown ModalBox::platformDefault()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? Shown::Sheet : Shown::OwnWindow;
}

ModalBox::ModalBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *owner,
                   Shown shown)
      : QMessageBox(icon, title, wrappable(text), buttons, owner), m_owner(owner), m_shown(shown)
{
    setWindowModality(Qt::ApplicationModal);
}

int ModalBox::exec()
{
    if (m_shown == Shown::OwnWindow || !m_owner)
        return QMessageBox::exec();
    const Qt::WindowFlags flags = windowFlags();
    int result;
    {
        Sheet sheet(m_owner->window(), this);
        result = QMessageBox::exec();
        hide();
        setParent(m_owner, flags);  // the sheet's end must not take the box with it
    }
    return result;
}

void ModalBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);  // gives the box its size
    if (isWindow()) {
        placeOverOwner();
    } else if (QPushButton *first = defaultButton() ? defaultButton() : findChild<QPushButton *>()) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

// The box's frame centred on the owner window's frame, and moved inside the screen that
// holds the window where that would reach past its edge (a window near the edge, a box
// wider than the window). Until the box is mapped only the window's frame is known; the
// window manager gives the box the same.
void ModalBox::placeOverOwner()
{
    if (!m_owner || !m_owner->window()->isVisible())
        return;
    const QWidget *window = m_owner->window();
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    QRect boxOuter(QPoint(), size().grownBy(frame));
    boxOuter.moveTopLeft(QPoint(outer.x() + (outer.width() - boxOuter.width()) / 2,
                                outer.y() + (outer.height() - boxOuter.height()) / 2));
    const QRect screen = window->screen()->availableGeometry();
    boxOuter.moveLeft(std::max(screen.left(), std::min(boxOuter.left(), screen.right() - boxOuter.width() + 1)));
    boxOuter.moveTop(std::max(screen.top(), std::min(boxOuter.top(), screen.bottom() - boxOuter.height() + 1)));
    setGeometry(QRect(boxOuter.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

}  // namespace daywheel
