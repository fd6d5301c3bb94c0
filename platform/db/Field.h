#pragma once
// The fields of a recordset: name, type and size of each column and its value in the current
// record. A field stays bound to the recordset it came from; after the recordset was closed
// its value raises ComError(ADO_E_OBJECTCLOSED).
#include "platform/db/AdoEnums.h"
#include "platform/db/Variant.h"

#include <QString>
#include <memory>

namespace db {

struct RecordsetData;
class Field;
class Fields;
using FieldPtr = std::shared_ptr<Field>;
using FieldsPtr = std::shared_ptr<Fields>;

class Field {
public:
    Field(std::shared_ptr<RecordsetData> data, int index, unsigned generation);

    QString GetName() const;
    DataTypeEnum GetType() const;
    long GetDefinedSize() const; // characters of a text column, bytes of the others
    unsigned char GetNumericScale() const;
    unsigned char GetPrecision() const;
    long GetAttributes() const;
    Variant GetValue() const;
    void PutValue(const Variant& value);

private:
    std::shared_ptr<RecordsetData> data_;
    int index_;
    unsigned generation_;
};

class Fields {
public:
    Fields(std::shared_ptr<RecordsetData> data, unsigned generation);

    long GetCount() const;
    // ComError(ADO_E_ITEMNOTFOUND) for a name (case-insensitive) or index the result lacks.
    FieldPtr GetItem(const char* name) const;
    FieldPtr GetItem(const QString& name) const;
    FieldPtr GetItem(int index) const;

private:
    std::shared_ptr<RecordsetData> data_;
    unsigned generation_;
};

} // namespace db
