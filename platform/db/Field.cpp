#include "platform/db/Field.h"

#include "platform/db/RecordsetData.h"

namespace db {

namespace {
const RecordsetData& Live(const std::shared_ptr<RecordsetData>& data, unsigned generation) {
    data->RequireOpen();
    if (data->generation != generation)
        throw ComError(ADO_E_OBJECTCLOSED, QStringLiteral("对象关闭时，不允许操作。"),
                       QStringLiteral("ADODB.Field"));
    return *data;
}
} // namespace

Field::Field(std::shared_ptr<RecordsetData> data, int index, unsigned generation)
    : data_(std::move(data)), index_(index), generation_(generation) {}

QString Field::GetName() const {
    return Live(data_, generation_).columns[size_t(index_)].name;
}

DataTypeEnum Field::GetType() const {
    const RecordsetData& d = Live(data_, generation_);
    // A column without a declared type has the type of its first value: read on to it.
    while (d.columns[size_t(index_)].type == adEmpty && data_->ReadRow()) {
    }
    const DataTypeEnum type = d.columns[size_t(index_)].type;
    return type == adEmpty ? adVarWChar : type; // a column without rows reads as text
}

long Field::GetDefinedSize() const {
    return Live(data_, generation_).columns[size_t(index_)].definedSize;
}

unsigned char Field::GetNumericScale() const {
    return static_cast<unsigned char>(Live(data_, generation_).columns[size_t(index_)].scale);
}

unsigned char Field::GetPrecision() const {
    return static_cast<unsigned char>(Live(data_, generation_).columns[size_t(index_)].precision);
}

long Field::GetAttributes() const {
    const RecordsetData& d = Live(data_, generation_);
    const ColumnInfo& c = d.columns[size_t(index_)];
    long attributes = 0;
    if (d.updatable && !c.table.isEmpty())
        attributes |= adFldUpdatable;
    if (c.mayBeNull)
        attributes |= adFldMayBeNull;
    if (c.key)
        attributes |= adFldKeyColumn;
    return attributes;
}

Variant Field::GetValue() const {
    return Live(data_, generation_).Value(index_);
}

void Field::PutValue(const Variant& value) {
    Live(data_, generation_);
    data_->Put(index_, value);
}

Fields::Fields(std::shared_ptr<RecordsetData> data, unsigned generation)
    : data_(std::move(data)), generation_(generation) {}

long Fields::GetCount() const {
    return Live(data_, generation_).ColumnCount();
}

FieldPtr Fields::GetItem(const char* name) const {
    const int i = Live(data_, generation_).FindColumn(name);
    if (i < 0)
        RecordsetData::ThrowItemNotFound();
    return std::make_shared<Field>(data_, i, generation_);
}

FieldPtr Fields::GetItem(const QString& name) const {
    const int i = Live(data_, generation_).FindColumn(QStringView(name));
    if (i < 0)
        RecordsetData::ThrowItemNotFound();
    return std::make_shared<Field>(data_, i, generation_);
}

FieldPtr Fields::GetItem(int index) const {
    Live(data_, generation_).RequireColumn(index);
    return std::make_shared<Field>(data_, index, generation_);
}

} // namespace db
