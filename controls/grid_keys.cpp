#include "controls/grid_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace daywheel {

GridKeys::GridKeys(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void GridKeys::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);  // Tab, Shift+Tab and shortcuts go on as usual
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: emit moved(-1); break;
    case Qt::Key_Right: emit moved(+1); break;
    case Qt::Key_Up: emit moved(-7); break;
    case Qt::Key_Down: emit moved(+7); break;
    case Qt::Key_Space: emit pressed(); break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void GridKeys::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    deselect();
    emit entered();
}

void GridKeys::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit left();
}

void GridKeys::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}

}  // namespace daywheel
