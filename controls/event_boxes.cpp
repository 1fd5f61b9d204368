#include "controls/event_boxes.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace daywheel {

namespace {

bool isListKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
           event->key() == Qt::Key_PageDown;
}

// Escape in a closed box; the open list takes its own Escape.
bool isEscape(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

// What a box's line edit holds while QComboBox::setLineEdit looks for a completer, so
// that it makes none: one serves every box, as each new one made seven connections by
// name (0.75 M of the 102.8 M instructions to the first paint for four boxes).
QCompleter *placeholderCompleter()
{
    static QPointer<QCompleter> placeholder;
    if (!placeholder)
        placeholder = new QCompleter(QCoreApplication::instance());
    return placeholder;
}

// The row of the entry whose text is exactly `text`, or -1.
int entryOf(const QComboBox *box, const QString &text)
{
    return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

}  // namespace

QRect editField(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
}

EditBox::EditBox(QWidget *parent) : QComboBox(parent)
{
    // Editable through a line edit of its own, as setEditable(true) would make it, but
    // without the drop-down list that setEditable builds at once (it is built when first
    // opened) and without the completer that setLineEdit makes for a line edit that has
    // none: inline completion would rewrite typed text, so the box keeps no completer.
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setAutoFillBackground(true);
    edit->setCompleter(placeholderCompleter());
    setLineEdit(edit);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);  // Enter must not add the typed text to the list
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) { raiseChange(typed, false); });
    connect(this, &QComboBox::activated, this, &EditBox::onActivated);
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
}

QString EditBox::text() const
{
    return m_changes > 0 ? m_text : lineEdit()->text();
}

void EditBox::setText(const QString &text)
{
    raiseChange(text, true);
}

// Typing and writing by code meet here. Nested writes only move m_text; the line
// edit is written once, with the text that stands when the outermost handling
// ends. A typed text that no check rewrote is left as typed, with its cursor and
// undo history. A write is left out only where it would change nothing, not even
// the selection, the cursor or the undo history: the clock rewrites its fields
// on every tick.
void EditBox::raiseChange(const QString &text, bool byCode)
{
    if (m_changes == 0)
        m_written = false;
    m_written = m_written || byCode;
    m_text = text;
    ++m_changes;
    emit changed();
    if (--m_changes > 0 || !m_written)
        return;
    QLineEdit *edit = lineEdit();
    const bool changesNothing = edit->text() == m_text && !edit->hasSelectedText() && !edit->isUndoAvailable() &&
                                !edit->isRedoAvailable() && !edit->isModified() &&
                                edit->cursorPosition() == edit->text().size() && !edit->hasFocus();
    if (!changesNothing)
        edit->setText(m_text);
}

// A text written by code or typed chooses no entry, so Qt's list would open
// at, and the arrow keys and the wheel step from, the entry last picked (or the
// first). The list starts where the box's text stands instead: with 2024
// shown it opens at 2024 and Down picks 2025. The text itself is not touched.
void EditBox::startListAtText()
{
    const int row = entryOf(this, text());
    if (row >= 0 && row != currentIndex())
        setCurrentIndex(row);
}

void EditBox::showPopup()
{
    if (auto *list = qobject_cast<QListView *>(view()))  // made now, the first time
        list->setUniformItemSizes(true);                 // the year list has 9999 rows
    startListAtText();
    QComboBox::showPopup();
}

void EditBox::hidePopup()
{
    // A pick hides the list and then activates its entry; opening the list ends the
    // line edit's editing first, and that activation must find nothing armed.
    QComboBox::hidePopup();
    m_picking = true;
    QTimer::singleShot(0, this, [this] { m_picking = false; });  // a dismissed list picks nothing
}

// Where the text is no entry of the list ("0005", "1e3", "-5"), Qt would step
// from the entry last picked. The step goes from the text instead, to the entry
// that setStepText names, and nowhere when there is no such entry.
bool EditBox::stepFromText(int step)
{
    if (entryOf(this, text()) >= 0 || !m_stepText)
        return false;
    const int row = entryOf(this, m_stepText(text(), step));
    if (row >= 0) {
        setCurrentIndex(row);
        emit clicked();
    }
    return true;
}

void EditBox::keyPressEvent(QKeyEvent *event)
{
    if (isEscape(event)) {
        emit escaped();
        event->accept();
        return;
    }
    const bool listKey = isListKey(event) && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if (listKey && stepFromText(event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp ? -1 : +1)) {
        event->accept();
        return;
    }
    m_picking = m_picking || listKey;
    if (listKey)
        startListAtText();
    QComboBox::keyPressEvent(event);
    if (listKey)
        m_picking = false;
}

void EditBox::wheelEvent(QWheelEvent *event)
{
    // The wheel turned away from the user steps up the list, as Qt's own box does.
    const int delta = event->angleDelta().y();
    if (delta != 0 && stepFromText(delta > 0 ? -1 : +1)) {
        event->accept();
        return;
    }
    m_picking = true;
    startListAtText();
    QComboBox::wheelEvent(event);
    m_picking = false;
}

void EditBox::onActivated()
{
    // Qt also activates a matching entry when editing finishes (Enter, leaving
    // the box); that is no pick from the list and raises nothing.
    if (!m_picking)
        return;
    m_picking = false;
    emit clicked();
}

bool EditBox::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == this || watched == lineEdit()) && m_focus.isGotFocus(event))
        emit gotFocus();
    return QComboBox::eventFilter(watched, event);
}

ListBox::ListBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &ListBox::clicked);
    installEventFilter(this);
}

void ListBox::setText(const QString &text)
{
    setEntry(entryOf(this, text));
}

void ListBox::setEntry(int row)
{
    if (row < 0 || row >= count())
        return;
    setCurrentIndex(row);
    emit clicked();
}

bool ListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && m_focus.isGotFocus(event))
        emit gotFocus();
    return QComboBox::eventFilter(watched, event);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    if (isEscape(event)) {
        emit escaped();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace daywheel
