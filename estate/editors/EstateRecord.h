#pragma once
// Reading one estate record on the shared recordset, and the lookup edits that find a district
// or a building by code or name.
#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/DatabaseWork.h"
#include "foundation/core/SelListData.h"
#include "foundation/core/ZTVariant.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "platform/MessageBox.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <functional>

class CBasePopDialog;

// Opens "SELECT * FROM <table> WHERE nID=<id>" on the shared recordset, hands the row to read
// and closes it again. False when there is no such row. A database error ends the process
// after its message.
bool ReadEstateRecord(const char* table, long nID,
                      const std::function<void(const db::RecordsetPtr&)>& read);

// An editor's record to change, read like ReadEstateRecord. When another user deleted it
// meanwhile the editor says so and ends cancelled; false then.
bool ReadEditedRecord(CBasePopDialog& editor, const char* table, long nID,
                      const std::function<void(const db::RecordsetPtr&)>& read);

// The text an estate record shows in a lookup edit: "sCode - sName".
QString CodeAndName(const db::RecordsetPtr& rs);

// Sets a lookup edit up to find a record of the table (District or Building) by a part of
// its code or name, shown as "[sCode] - [sName]".
void SetUpEstateLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner, const char* table);

// The parent record a lookup edit starts with: a loaded or preset id above 0 is looked up;
// it gives the edit its id and text, or becomes -1 (text empty) when the record is gone.
void PresetEstateLookup(CHostivaQueryEdit& edit, const char* table, long& nID, QString& text);

// After a chooser's OK its record becomes the lookup edit's choice: id, "sCode - sName".
void TakeChosenRecord(const CSelListData& chooser, CHostivaQueryEdit& edit, long& nID,
                      QString& text);

// The button of an editor's lookup edit: after the chooser's OK the editor's controls are read
// (updateData(true)), the choice is taken and the controls shown again (updateData(false)).
template <class Chooser, class UpdateData>
void ChooseIntoLookup(CHostivaQueryEdit& edit, long& nID, QString& text, UpdateData&& updateData) {
    Chooser chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    updateData(true);
    TakeChosenRecord(chooser, edit, nID, text);
    updateData(false);
}

// The one pair of lookup bodies of the estate editors: the edit's chosen id goes to the
// editor's parent id member.
class CEstateLookupOwner : public IHostivaQueryEdit {
public:
    CEstateLookupOwner(CHostivaQueryEdit& edit, long& nParentID)
        : m_edit(edit), m_nParentID(nParentID) {}
    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) override {}
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override {
        if (pEdit == &m_edit)
            m_nParentID = nID;
    }

private:
    CHostivaQueryEdit& m_edit;
    long& m_nParentID;
};
