#pragma once
// The frame of every modal add/edit, move and batch editor: a toolbar strip in place of OK and
// Cancel, a caption band under it, Enter moving to the next control and Esc ignored, tracking
// of unsaved changes and one save-and-close protocol around the virtual Save.
#include "outside/toolbar/SimulateToolbar.h"
#include "platform/ControlIds.h"
#include "platform/MessageBox.h"
#include "platform/PreTranslate.h"
#include "platform/db/Connection.h"

#include <QDialog>
#include <QString>

class CBaseTable;
class QComboBox;

class CBasePopDialog : public QDialog, public IBSimulateToolbar, public platform::IPreTranslate {
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 51;
    static constexpr int kCaptionBottom = 88;

    CBasePopDialog(int nIDTemplate, QWidget* pParent);
    ~CBasePopDialog() override;

    // Runs the editor modally: set-up (OnInitDialog), then the modal loop unless the set-up
    // already ended the dialog. Returns IDOK or IDCANCEL.
    virtual int DoModal();

    virtual bool Save();
    virtual void AddToolbarButton(unsigned nID);
    virtual void OnTBExit();
    virtual void OnTBSave_x();
    virtual void OnTBSaveAndExit();

    void SetCaption(const QString& text);
    void SetDataChange(bool bChange) { m_bDataChange = bChange; }
    bool IsSavedDataChange() const { return m_bSaved; }
    bool IsDataChange() const { return m_bDataChange; }

    void ShowTableOperateError(CBaseTable* pTable, const char* pszPrefix = nullptr);
    void ShowTableOperateError(CBaseTable* pTable, const QString& prefix);

    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;
    bool PreTranslateKeyDown(QKeyEvent* event) override;

    // The controls of the dialog by their template ids.
    platform::ControlIds& Controls() { return m_controls; }
    QWidget* GetDlgItem(int nID) const { return m_controls.Get(nID); }

    // Ends the dialog with a result; also valid during the set-up (the loop then never runs).
    void EndDialog(int nResult);

    QString m_strCaption;
    BSimulateToolbar m_wndToolbar;

protected:
    // Builds the frame; derived editors call it first in their own set-up.
    virtual bool OnInitDialog();
    // Moves data between the controls and the members; bSaveAndValidate true reads the controls.
    virtual void DoDataExchange(bool bSaveAndValidate);
    bool UpdateData(bool bSaveAndValidate = true);
    virtual void OnOK();
    virtual void OnCancel();

    void FullDbToComboBox(QComboBox& box, db::ConnectionPtr& connection, const char* table,
                          long nSelID, const char* idField, const char* codeField,
                          const char* nameField);

    // Marks the editor changed when the user changes one of its controls.
    void TrackChangesOf(QWidget* control);

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    bool m_bSaved = false;
    bool m_bDataChange = false;

private:
    void TrackChangesOfChildren();
    void OnUserChange();
    void FocusNextControl();

    platform::ControlIds m_controls;
    int m_nIDTemplate;
    bool m_bInDataExchange = false;
    bool m_bInSetUp = false;
    bool m_bInModalLoop = false;
    int m_nEndResult = 0; // a result given before the loop started
};
