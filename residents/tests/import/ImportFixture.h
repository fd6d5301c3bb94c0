#pragma once
// The ground of the import tests: the example data set as the shared connection (with its
// message boxes answered by the test), the test workbooks, and the modal dialogs of an
// import answered from inside their loops.
#include "estate/editors/tests/EstateFixture.h"
#include "foundation/core/FoundationDialog.h"
#include "platform/FileDialog.h"
#include "residents/import/ImportPersonAddDepartmentDlg_PsA.h"

#include <QApplication>
#include <QTimer>
#include <functional>

class ImportFixture : public EstateFixture {
protected:
    static QString Workbook(const char* name) {
        return QStringLiteral(HOSTIVA_WORKBOOKS_DIR "/") + QString::fromUtf8(name);
    }

    void SetUp() override {
        EstateFixture::SetUp();
        m_oldOpen = platform::SetOpenFilePresenter([this](const platform::SaveFileRequest& r) {
            openFilters << r.filter;
            return nextFile;
        });
    }
    void TearDown() override {
        platform::SetOpenFilePresenter(m_oldOpen);
        EstateFixture::TearDown();
    }

    // Runs the dialog modally with act inside its loop; a dialog still open afterwards is
    // closed by the test (DoModal then gives IDCANCEL) and stayedOpen tells so.
    template <class Dialog> int Run(Dialog& dialog, const std::function<void()>& act) {
        stayedOpen = false;
        QTimer::singleShot(0, &dialog, [&] {
            act();
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.done(99);
        });
        return dialog.DoModal();
    }

    // Answers the department dialog the moment it opens: answer gets it and ends it.
    void AnswerDepartments(std::function<void(CImportPersonAddDepartmentDlg_PsA&)> answer) {
        m_departmentAnswer = std::move(answer);
        departmentDialogs = 0;
        Watch();
    }

    QString nextFile;
    QStringList openFilters;
    bool stayedOpen = false;
    int departmentDialogs = 0;

private:
    void Watch() {
        QTimer::singleShot(5, &m_watchContext, [this] {
            auto* dialog =
                qobject_cast<CImportPersonAddDepartmentDlg_PsA*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (m_departmentAnswer)
                    Watch();
                return;
            }
            ++departmentDialogs;
            auto answer = std::move(m_departmentAnswer);
            m_departmentAnswer = nullptr;
            answer(*dialog);
            if (dialog->isVisible())
                dialog->done(99);
        });
    }

    std::function<void(CImportPersonAddDepartmentDlg_PsA&)> m_departmentAnswer;
    platform::OpenFilePresenter m_oldOpen;
    QObject m_watchContext; // ends a watch still pending when the test ends
};
