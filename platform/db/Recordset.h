#pragma once
// A recordset in place of ADO's Recordset. Every cursor is static: a snapshot taken at Open,
// so rows written while a recordset walks them do not change what it walks. The rows are read
// as the recordset moves to them (RecordCount and MoveLast read them all), so a search of
// which only the first records are looked at reads only those. A result that comes from one table
// with its key is updatable: PutCollect and Update change the current row, AddNew and Update add
// one (the new autonumber is readable afterwards and the new row is the last), Delete removes the
// current one.
#include "platform/db/AdoEnums.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Variant.h"

#include <QString>
#include <memory>

namespace db {

struct RecordsetData;

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // ComError(ADO_E_OBJECTOPEN) when open already; the provider's error for bad SQL.
    void Open(const QString& sql, const ConnectionPtr& connection,
              CursorTypeEnum cursor = adOpenStatic, LockTypeEnum lock = adLockOptimistic,
              long options = adCmdText);
    void Close();
    long GetState() const;
    long State() const { return GetState(); }

    bool IsEOF() const;
    bool IsBOF() const;
    bool GetadoEOF() const { return IsEOF(); }
    bool GetBOF() const { return IsBOF(); }

    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();
    void Move(long numRecords); // relative to the current record
    long GetRecordCount() const;
    long RecordCount() const { return GetRecordCount(); }
    // 1-based position of the current record; -1 at BOF/EOF or when empty (adPosUnknown).
    long GetAbsolutePosition() const;

    FieldsPtr GetFields() const;

    // The value of a field of the current record by name (case-insensitive) or index.
    // ComError(ADO_E_ITEMNOTFOUND) for a missing field, ADO_E_NOCURRENTRECORD at BOF/EOF.
    Variant GetCollect(const char* name) const;
    Variant GetCollect(const QString& name) const;
    Variant GetCollect(int index) const;
    void PutCollect(const char* name, const Variant& value);
    void PutCollect(const QString& name, const Variant& value);
    void PutCollect(int index, const Variant& value);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete(AffectEnum affect = adAffectCurrent);
    long GetEditMode() const;

    // ADO's properties read as members: while (!rs->adoEOF) ...
    struct BoolProperty {
        const Recordset* owner;
        bool (Recordset::*getter)() const;
        operator bool() const { return (owner->*getter)(); }
        bool operator!() const { return !(owner->*getter)(); }
    };
    const BoolProperty adoEOF{this, &Recordset::IsEOF};
    const BoolProperty BOF{this, &Recordset::IsBOF};

private:
    std::shared_ptr<RecordsetData> data_;
};

// The "CreateInstance" of a recordset handle.
RecordsetPtr CreateRecordset();

} // namespace db
