#include "residents/persons/DepartmentParent.h"

#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "residents/persons/DepartmentLookup.h"

namespace {

DepartmentParent ParentOfRow(const db::RecordsetPtr& rs) {
    DepartmentParent parent;
    parent.nID = rs->GetCollect("nID").ToInt32();
    if (!GetCollectStr(rs, "sGrade").isEmpty())
        parent.text = CodeAndName(rs);
    return parent;
}

} // namespace

DepartmentParent ParentOfGrade(const QString& grade) {
    if (grade.isEmpty())
        return {};
    const QString parentGrade = grade.left(qMax(0, grade.size() - 2));
    if (parentGrade.isEmpty())
        return {RootDepartmentID(), QString()};
    CZTVariant& state = ZTGetVariant();
    db::RecordsetPtr& rs = state.m_pRecordset;
    return OrFatal([&] {
        rs->Open(QStringLiteral("SELECT * FROM Department WHERE sGrade='%1'")
                     .arg(SQLQuoteStr(parentGrade)),
                 state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        const DepartmentParent parent = rs->IsEOF() ? DepartmentParent{} : ParentOfRow(rs);
        rs->Close();
        return parent;
    });
}

DepartmentParent ParentOfID(long nID) {
    DepartmentParent parent;
    ReadEstateRecord("Department", nID,
                     [&](const db::RecordsetPtr& rs) { parent = ParentOfRow(rs); });
    return parent;
}
