#pragma once
// Picks one node of a grade-coded tree. The owner sets m_tree.m_strTable (and, if wanted,
// m_tree.m_strRootText) before DoModal; after IDOK the members hold the chosen node, after
// Cancel the id stays -1 and the texts empty.
#include "foundation/core/FoundationDialog.h"
#include "foundation/core/GradeDbTreeCtrl.h"

class CSelGradeTreeDlg : public CFoundationDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 20014;
    CSelGradeTreeDlg(db::ConnectionPtr& connection, const QString& matchType,
                     QWidget* parent = nullptr);
    ~CSelGradeTreeDlg() override;

    long m_nSelID = -1;
    QString m_strSelName;
    QString m_strSelCode;
    CGradeDbTreeCtrl m_tree;

protected:
    bool OnInitDialog() override;
    // Takes the selected node; with none selected the dialog stays open.
    void OnOK() override;

private:
    db::ConnectionPtr* m_pConnection;
    db::RecordsetPtr m_pRecordset;
};
