/*
 * Asks for a path to save or open, through a replaceable presenter if one is set and otherwise
 * through a Qt dialog. Both kinds of request start in the folder from SaveFileStartFolder, and a
 * chosen path updates the one folder they share, so opening a file also moves where the next save
 * begins. The presenters and that folder are function-level statics without a lock around their
 * use, and they last for the run of the program.
 */
#include "platform/FileDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>

namespace platform {

namespace {
// Returned by reference so that the setter can replace it; an empty function means the real
// dialog.
SaveFilePresenter& Presenter() {
    static SaveFilePresenter presenter;
    return presenter;
}
OpenFilePresenter& OpenPresenter() {
    static OpenFilePresenter presenter;
    return presenter;
}

QString& LastFolder() {
    static QString folder;
    return folder;
}

QString RunSaveDialog(const SaveFileRequest& r) {
    // filePath joins the proposed name to the start folder, but a proposed absolute path is taken
    // as it is and overrides the folder.
    QFileDialog dialog(r.parent, r.caption, QDir(r.folder).filePath(r.proposed), r.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Has to come before exec, which returns only once the dialog is closed.
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
} // namespace

void FitFileDialogColumns(QFileDialog& dialog) {
    // Qt sizes the kind and date columns for short English texts; the locale's dates and the
    // kinds of the desktop's file types are longer and would be cut.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return; // a dialog of the desktop
    QHeaderView* header = view->header();
    const QFontMetrics fm(view->font());
    // A sample with two digits in day, month, hour and minute, so the measured text is about as
    // long as the short format gets.
    const QString date = QLocale::system().toString(
        QDateTime(QDate(2028, 12, 28), QTime(22, 28, 28)), QLocale::ShortFormat);
    const int kind = fm.horizontalAdvance(QStringLiteral("Excel 2007 电子表格"));
    // Sections 2 and 3 are the kind and date columns. The maximum means that a column is only ever
    // widened; the 16 pixels leave room around the text.
    header->resizeSection(2, std::max(header->sectionSize(2), kind + 16));
    header->resizeSection(3, std::max(header->sectionSize(3), fm.horizontalAdvance(date) + 16));
}

QString SaveFileStartFolder() {
    // The folder is checked again at each call because it may have been removed since the last
    // choice.
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter) {
    const SaveFileRequest request{parent, caption, proposed, filter, SaveFileStartFolder()};
    const QString path = Presenter() ? Presenter()(request) : RunSaveDialog(request);
    // Cancelling gives an empty path and leaves the remembered folder alone. A presenter's answer
    // is remembered just like a user's.
    if (!path.isEmpty())
        LastFolder() = QFileInfo(path).absolutePath();
    return path;
}

SaveFilePresenter SetSaveFilePresenter(SaveFilePresenter presenter) {
    // The old function is moved out before the new one goes in, so the caller can hand it back
    // later to restore it.
    SaveFilePresenter previous = std::move(Presenter());
    Presenter() = std::move(presenter);
    return previous;
}

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    const SaveFileRequest request{parent, caption, QString(), filter, SaveFileStartFolder()};
    const QString path =
        OpenPresenter() ? OpenPresenter()(request)
                        : QFileDialog::getOpenFileName(parent, caption, request.folder, filter);
    if (!path.isEmpty())
        LastFolder() = QFileInfo(path).absolutePath();
    return path;
}

OpenFilePresenter SetOpenFilePresenter(OpenFilePresenter presenter) {
    OpenFilePresenter previous = std::move(OpenPresenter());
    OpenPresenter() = std::move(presenter);
    return previous;
}

} // namespace platform
