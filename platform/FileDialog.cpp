#include "platform/FileDialog.h"

#include <QFileDialog>

namespace platform {

namespace {
SaveFilePresenter& Presenter() {
    static SaveFilePresenter presenter;
    return presenter;
}
} // namespace

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter) {
    const SaveFileRequest request{parent, caption, proposed, filter};
    if (Presenter())
        return Presenter()(request);
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

SaveFilePresenter SetSaveFilePresenter(SaveFilePresenter presenter) {
    SaveFilePresenter previous = std::move(Presenter());
    Presenter() = std::move(presenter);
    return previous;
}

} // namespace platform
