#include "platform/FileDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Answers every request with the next path and keeps the folders the dialog was opened in.
struct SaveAnswers : testing::Test {
    QStringList folders;
    QStringList answers;
    void SetUp() override {
        platform::SetSaveFilePresenter([this](const platform::SaveFileRequest& r) {
            folders << r.folder;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    void TearDown() override { platform::SetSaveFilePresenter({}); }
    void Ask() { platform::GetSaveFileName(nullptr, "导出到Excel", "房间.xlsx", "(*.xlsx)"); }
};

QString DocumentsOrHome() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

TEST_F(SaveAnswers, DialogOpensInTheLastFolderUsedAndOtherwiseInTheDocuments) {
    QTemporaryDir first, second;
    auto gone = std::make_unique<QTemporaryDir>();
    const QString goneFolder = gone->path();
    answers = {first.filePath("a.xlsx"), QString(), second.filePath("b.pdf"),
               goneFolder + "/c.xlsx"};
    for (int i = 0; i < 5; ++i) {
        if (i == 4)
            gone.reset(); // the folder of the last answer no longer exists
        Ask();
    }
    // The run's first dialog starts in the documents; a cancelled one changes nothing; a
    // folder that was removed since is not offered.
    EXPECT_EQ(folders, (QStringList{DocumentsOrHome(), first.path(), first.path(), second.path(),
                                    DocumentsOrHome()}));
    EXPECT_NE(folders.front(), QDir::currentPath());
}

TEST(FileDialog, KindAndDateColumnsHoldTheLocalesTexts) {
    QFileDialog dialog(nullptr, QString(), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(view);
    platform::FitFileDialogColumns(dialog);
    const QFontMetrics fm(view->font());
    const QString date = QLocale::system().toString(QDateTime(QDate(2026, 12, 19), QTime(7, 0, 8)),
                                                    QLocale::ShortFormat);
    EXPECT_GT(view->header()->sectionSize(3), fm.horizontalAdvance(date));
    EXPECT_GT(view->header()->sectionSize(2), fm.horizontalAdvance(QStringLiteral("Excel 表格")));
}
