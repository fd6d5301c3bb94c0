#include "residents/persons/DepartmentLookup.h"

#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/select/SelDepartmentDlg.h"

void SetUpCodeNameLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner, const char* table) {
    SetUpEstateLookup(edit, owner, table);
}

void PresetCodeNameLookup(CHostivaQueryEdit& edit, const char* table, long& nID, QString& text) {
    if (nID <= 0)
        return;
    const bool found = ReadEstateRecord(table, nID, [&](const db::RecordsetPtr& rs) {
        if (!GetCollectStr(rs, "sCode").isEmpty())
            text = CodeAndName(rs);
        edit.SetSelID(nID, text);
    });
    if (!found)
        nID = -1;
}

void ResolveTypedEntry(CHostivaQueryEdit& edit) {
    if (edit.GetSelID() < 1 && !edit.text().trimmed().isEmpty())
        edit.QueryOnly();
}

long RootDepartmentID() {
    CZTVariant& state = ZTGetVariant();
    db::RecordsetPtr& rs = state.m_pRecordset;
    return OrFatal([&] {
        // An empty grade first: a NULL one is only a root that an older writer left so.
        rs->Open(QStringLiteral("SELECT nID FROM Department WHERE sGrade='' OR sGrade IS NULL "
                                "ORDER BY IIF(sGrade IS NULL, 1, 0), nID"),
                 state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        const long id = rs->IsEOF() ? -1 : rs->GetCollect("nID").ToInt32();
        rs->Close();
        return id;
    });
}

QString InDepartmentTree(long nID) {
    // A prefix compared as text, not a LIKE pattern: a '%' or '_' in an older data set's grade
    // codes must not widen the subtree.
    return QStringLiteral("nDepartID IN (SELECT D.nID FROM Department AS D, Department AS P "
                          "WHERE P.nID=%1 AND LEFT(D.sGrade, LEN(P.sGrade))=P.sGrade)")
        .arg(nID);
}

void TakeDepartment(const ChosenDepartment& node, RootChoice root, long& nID, QString& text) {
    if (!node.code.isEmpty()) {
        text = node.code + QStringLiteral(" - ") + node.name;
        nID = node.nID;
    } else if (root == RootChoice::RootByName) {
        text = node.name;
        nID = node.nID;
    } else {
        text.clear();
        nID = -1;
    }
}

void ChooseDepartment(CHostivaQueryEdit& edit, long& nID, QString& text, RootChoice root,
                      const std::function<void(bool)>& updateData) {
    CSelDepartmentDlg chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    updateData(true);
    TakeDepartment({chooser.m_nSelID, chooser.m_strSelCode, chooser.m_strSelName}, root, nID, text);
    edit.SetSelID(nID, text);
    updateData(false);
}
