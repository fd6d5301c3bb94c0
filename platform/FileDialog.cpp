#include "platform/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
SaveFilePresenter& Presenter() {
    static SaveFilePresenter presenter;
    return presenter;
}

QString& LastFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString SaveFileStartFolder() {
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter) {
    const SaveFileRequest request{parent, caption, proposed, filter, SaveFileStartFolder()};
    const QString path =
        Presenter() ? Presenter()(request)
                    : QFileDialog::getSaveFileName(parent, caption,
                                                   QDir(request.folder).filePath(proposed), filter);
    if (!path.isEmpty())
        LastFolder() = QFileInfo(path).absolutePath();
    return path;
}

SaveFilePresenter SetSaveFilePresenter(SaveFilePresenter presenter) {
    SaveFilePresenter previous = std::move(Presenter());
    Presenter() = std::move(presenter);
    return previous;
}

} // namespace platform
