#pragma once
// What the charge items page and the charge bills page share: a page of the template's size
// with its grid on control 24500 and the record toolbar, and the editor run for a new or the
// chosen record, after which a saved record is reloaded and selected.
#include "estate/BasePageDialog.h"

class CLevyxListPage : public CBasePageDialog {
    Q_OBJECT
public:
    enum { IDC_GRID = 24500 };

    CLevyxListPage(int nIDTemplate, QWidget* pParent, int nPageType);
    ~CLevyxListPage() override;

    bool Create(QWidget* pParent) override;

    CCorvaneGrid m_grid;

protected:
    virtual void UpdateGrid(long nSelID) = 0;

    // Runs the editor for a new record (nID -1) or for the focus row's record.
    template <class Editor> void RunEditor(bool bChosen) {
        long id = -1;
        if (bChosen && (id = RecordToEdit()) < 0)
            return;
        Editor editor(nullptr);
        editor.m_nID = id;
        editor.DoModal();
        if (editor.IsSavedDataChange())
            UpdateGrid(editor.m_nID);
    }

private:
    long RecordToEdit();
};
