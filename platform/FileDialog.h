#pragma once
// The one way the system asks for a file to write or to read. Tests replace the presenters
// to give the answer instead of showing a window.
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace platform {

struct SaveFileRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString proposed; // file name or path offered to the user
    QString filter;   // e.g. "Excel 工作簿 (*.xlsx)"
    QString folder;   // where the dialog opens: SaveFileStartFolder()
};

using SaveFilePresenter = std::function<QString(const SaveFileRequest&)>;

// The chosen path, or an empty text when the user cancelled.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter);

// The folder a file dialog opens in: the last folder a file was chosen in during this run,
// or else the user's documents folder (the home folder when there is none).
QString SaveFileStartFolder();

// Widens the kind and date columns of Qt's own file dialog so that the locale's dates and the
// kinds of file are not cut; a desktop's dialog is left as it is.
void FitFileDialogColumns(QFileDialog& dialog);

// Replaces the presenter (tests); an empty function restores the real dialog. Returns the
// previous presenter.
SaveFilePresenter SetSaveFilePresenter(SaveFilePresenter presenter);

// The chosen existing file, or an empty text when the user cancelled. The request's
// proposed text is empty.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter);

using OpenFilePresenter = SaveFilePresenter;
OpenFilePresenter SetOpenFilePresenter(OpenFilePresenter presenter);

} // namespace platform
