#pragma once
// What the three estate pages share: a grid of records with their nID as row data, reloaded
// from a query with a record selected again, the editors run from the toolbar under the right
// to edit the estate, deletes, print and export of the grid under the page's title.
#include "estate/BasePageDialog.h"
#include "platform/db/Variant.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CBaseTable;

struct EstateColumn {
    const char16_t* header;
    short width;
    const char* field;
    bool left = false;                             // left-aligned (the remark)
    QString (*text)(const db::Variant&) = nullptr; // null: the value as text, NULL empty
};

class CEstatePageDialog : public CBasePageDialog {
    Q_OBJECT
public:
    enum { IDC_GRID = 22000 };

    CEstatePageDialog(int nIDTemplate, QWidget* pParent, int nPageType,
                      std::vector<EstateColumn> columns);
    ~CEstatePageDialog() override;

    // The right to edit what the page lists; the estate's by default.
    virtual bool IsEditPurview();
    // Reloads the grid and selects the row of nSelID (-1: none).
    virtual void UpdateGrid(long nSelID) = 0;

    // The title of print and export.
    virtual QString GridTitle() = 0;
    // The columns the export writes as numbers (column -> decimals); none by default.
    virtual std::optional<QMap<int, int>> ExportColumnMap() const { return std::nullopt; }

    void OnTBPrint() override;
    void OnTBExport() override;

    CCorvaneGrid m_grid;

protected:
    bool OnInitDialog() override;
    // The template's size in dialog units of the page's font.
    void SizeFromTemplate(int w, int h);

    // Add, edit and delete, then print and export, each group closed by a separator.
    void AddRecordButtons();

    void ReloadGrid(const QString& sql, long nSelID);
    // The record id of the focus row, or -1 when no data row has the focus.
    long FocusRecord(int& row) const;
    void RemoveGridRow(int row);
    bool AskDelete();
    // The focus row's record once the user may and will delete it, else -1.
    long FocusRecordToDelete(int& row);

    // Runs an estate editor; a saved record is reloaded and selected.
    template <class Editor> void RunEditor(Editor& editor) {
        editor.DoModal();
        if (editor.IsSavedDataChange())
            UpdateGrid(editor.m_nID);
    }
    // The add of a record under the right to edit the estate; prepare may preset the editor.
    template <class Editor> void AddRecord(const std::function<void(Editor&)>& prepare = nullptr) {
        if (!IsEditPurview())
            return;
        Editor editor(nullptr);
        if (prepare)
            prepare(editor);
        RunEditor(editor);
    }
    // The edit of the focus row's record, or the missing-row message.
    template <class Editor> void EditFocusRecord() {
        if (!IsEditPurview())
            return;
        int row = 0;
        const long id = FocusRecord(row);
        if (id < 0) {
            ShowNoRowToEdit();
            return;
        }
        Editor editor(nullptr);
        editor.m_nID = id;
        RunEditor(editor);
    }
    void ShowNoRowToEdit();

    // Deletes the focus row's record through its table object once the user may and will;
    // the row leaves the grid, or the table's refusal is shown.
    void DeleteFocusRecord(CBaseTable& records, const std::function<int(long)>& deleteRecord);
    // Deletes the focus row's district or building together with its layer, all or nothing.
    void DeleteWithLayer(const char* table, CBaseTable& records,
                         const std::function<int(long)>& deleteRecord);

private:
    std::vector<EstateColumn> m_columns;
};
