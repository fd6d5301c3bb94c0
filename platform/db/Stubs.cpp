// Placeholder bodies so that code written against the data layer links while the SQLite
// implementation is being finished; every operation fails with a clear error.
#include "platform/db/DataSetGuard.h"
#include "platform/db/Recordset.h"

namespace db {

namespace {
// [[noreturn]] is what lets the methods below that have a result type end without a return
// statement.
[[noreturn]] void NotReady() {
    throw ComError(E_FAIL, QStringLiteral("数据层尚未完成。"));
}
} // namespace

// Both types can be empty because no body here reads connection or recordset state. They are
// defined ahead of the defaulted constructors and destructors, where a smart pointer owning an
// Impl would need the complete type.
struct Connection::Impl {};
struct RecordsetData {};

Connection::Connection() = default;
Connection::~Connection() = default;
void Connection::Open(const QString&, const QString&, const QString&, long) {
    NotReady();
}
// Does nothing instead of throwing, so cleanup code can call it; Open always throws, which leaves
// nothing to release.
void Connection::Close() {}
long Connection::GetState() const {
    return adStateClosed;
}
long Connection::Execute(const QString&) {
    NotReady();
}
RecordsetPtr Connection::Execute(const QString&, long*, long) {
    NotReady();
}
// Throwing here keeps a caller from going on as if its changes were grouped in a transaction.
long Connection::BeginTrans() {
    NotReady();
}
void Connection::CommitTrans() {
    NotReady();
}
void Connection::RollbackTrans() {
    NotReady();
}
// No transaction can have begun, since BeginTrans throws.
int Connection::TransactionLevel() const {
    return 0;
}
QString Connection::FilePath() const {
    return {};
}
// Code that passes the handle on must expect null; ThrowSqliteError accepts it and falls back to
// the text of the code.
sqlite3* Connection::Handle() const {
    return nullptr;
}
// Creating the object succeeds; the error comes with the first operation on it, such as Open.
ConnectionPtr CreateConnection() {
    return ConnectionPtr(std::make_shared<Connection>());
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
void Recordset::Open(const QString&, const ConnectionPtr&, CursorTypeEnum, LockTypeEnum, long) {
    NotReady();
}
void Recordset::Close() {}
long Recordset::GetState() const {
    return adStateClosed;
}
// IsEOF and IsBOF are both true, as for an empty ADO recordset, so a loop that runs until IsEOF
// ends before it reaches the throwing MoveNext.
bool Recordset::IsEOF() const {
    return true;
}
bool Recordset::IsBOF() const {
    return true;
}
void Recordset::MoveNext() {
    NotReady();
}
void Recordset::MovePrevious() {
    NotReady();
}
void Recordset::MoveFirst() {
    NotReady();
}
void Recordset::MoveLast() {
    NotReady();
}
void Recordset::Move(long) {
    NotReady();
}
// In ADO -1 stands for a count that cannot be determined, and likewise for an unknown position
// below.
long Recordset::GetRecordCount() const {
    return -1;
}
long Recordset::GetAbsolutePosition() const {
    return -1;
}
FieldsPtr Recordset::GetFields() const {
    NotReady();
}
// The key is not looked at, so a wrong column name fails just like a right one.
Variant Recordset::GetCollect(const char*) const {
    NotReady();
}
Variant Recordset::GetCollect(const QString&) const {
    NotReady();
}
Variant Recordset::GetCollect(int) const {
    NotReady();
}
void Recordset::PutCollect(const char*, const Variant&) {
    NotReady();
}
void Recordset::PutCollect(const QString&, const Variant&) {
    NotReady();
}
void Recordset::PutCollect(int, const Variant&) {
    NotReady();
}
void Recordset::AddNew() {
    NotReady();
}
void Recordset::Update() {
    NotReady();
}
void Recordset::CancelUpdate() {
    NotReady();
}
void Recordset::Delete(AffectEnum) {
    NotReady();
}
// No edit can be pending, because AddNew and PutCollect throw.
long Recordset::GetEditMode() const {
    return adEditNone;
}
RecordsetPtr CreateRecordset() {
    return RecordsetPtr(std::make_shared<Recordset>());
}

// The constructor does store its arguments, though the accessors below throw without using them.
// Moving the by-value shared_ptr saves a second change of its reference count.
Field::Field(std::shared_ptr<RecordsetData> data, int index, unsigned generation)
    : data_(std::move(data)), index_(index), generation_(generation) {}
QString Field::GetName() const {
    NotReady();
}
DataTypeEnum Field::GetType() const {
    NotReady();
}
long Field::GetDefinedSize() const {
    NotReady();
}
unsigned char Field::GetNumericScale() const {
    NotReady();
}
unsigned char Field::GetPrecision() const {
    NotReady();
}
long Field::GetAttributes() const {
    NotReady();
}
Variant Field::GetValue() const {
    NotReady();
}
void Field::PutValue(const Variant&) {
    NotReady();
}
Fields::Fields(std::shared_ptr<RecordsetData> data, unsigned generation)
    : data_(std::move(data)), generation_(generation) {}
long Fields::GetCount() const {
    NotReady();
}
FieldPtr Fields::GetItem(const char*) const {
    NotReady();
}
FieldPtr Fields::GetItem(const QString&) const {
    NotReady();
}
FieldPtr Fields::GetItem(int) const {
    NotReady();
}

QString DatabasePassword() {
    return QStringLiteral("Hv7#Lodge:Dorm&Bed42");
}
void StampDataSetFile(const QString&, const QString&) {
    NotReady();
}

} // namespace db
