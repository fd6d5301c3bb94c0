#include "platform/MessageBox.h"

#include "platform/db/WriteLock.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// The window a box opens over: its caller's window, or while that is not shown yet (an editor
// refusing to open) the nearest shown window it belongs to; with neither, the window the user
// works in. A box without one would open in a corner of the screen.
QWidget* WindowToOpenOver(QWidget* parent) {
    for (QWidget* w = parent ? parent->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->isVisible())
            return w;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return parent;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parent;
}

MessagePresenter& Presenter() {
    static MessagePresenter presenter;
    return presenter;
}

int ShowReal(const MessageRequest& r) {
    if (!qApp) {
        std::fprintf(stderr, "%s\n", r.text.toLocal8Bit().constData());
        return r.buttons == MsgButtons::Ok ? IDOK : IDCANCEL;
    }
    QMessageBox box(r.parent);
    box.setText(r.text);
    box.setWindowTitle(r.caption.isEmpty() ? QApplication::applicationDisplayName() : r.caption);
    switch (r.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (r.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (r.defaultButton) {
    case IDOK:
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case IDCANCEL:
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case IDYES:
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case IDNO:
        box.setDefaultButton(QMessageBox::No);
        break;
    default:
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

} // namespace

int MessageBox(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
               MsgButtons buttons) {
    return MessageBox(parent, text, caption, icon, buttons, 0);
}

int MessageBox(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
               MsgButtons buttons, int defaultButton) {
    // Another desk would wait for as long as the user reads: the lock is given back first.
    if (icon != MsgIcon::Stop && db::OpenWriteTransactions() > 0)
        qWarning("%s: %s", kMessageUnderWriteLock, qUtf8Printable(text));
    MessageRequest r{WindowToOpenOver(parent), text, caption, icon, buttons, defaultButton};
    if (Presenter())
        return Presenter()(r);
    return ShowReal(r);
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
    MessagePresenter old = std::move(Presenter());
    Presenter() = std::move(presenter);
    return old;
}

void FatalMessage(const QString& text) {
    MessageBox(nullptr, text, QString(), MsgIcon::Stop, MsgButtons::Ok);
    std::exit(1);
}

} // namespace platform
