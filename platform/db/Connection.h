#pragma once
// A connection to one data-set file, in place of ADO's Connection over Jet. The file is an
// SQLite database guarded by the database password (see DataSetGuard.h). One connection is
// used by one thread; another thread opens a connection of its own on the same file.
#include "platform/db/AdoEnums.h"
#include "platform/db/ComError.h"
#include "platform/db/Ptr.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace db {

class Recordset;
using RecordsetPtr = Ptr<Recordset>;
class Connection;
using ConnectionPtr = Ptr<Connection>;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // connectionString: "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=PATH;
    // Jet OLEDB:Database Password=PW" (keys case-insensitive, other keys ignored). user and
    // password are accepted for ADO's signature; the database password comes from the string.
    // "Mode=Read" opens the file read-only: it is never written, not even switched to the
    // write-ahead log.
    // "Provider=SQLOLEDB; Data Source=HOST[:PORT] or a socket folder; Initial Catalog=NAME;
    // User ID=...; Password=..." opens a server data set (user and password stand in for the
    // keys the string lacks); the server's refusal or a connect timeout raise E_FAIL.
    // ComError for: a provider other than Jet, a missing file, a file that is no SQLite file
    // or no data set, a wrong password, a connection that is open already, and the file's
    // own trouble (in use, no permission, read-only, disk full, I/O error), each with its name.
    void Open(const QString& connectionString, const QString& user = QString(),
              const QString& password = QString(), long options = adConnectUnspecified);
    void Close();
    long GetState() const;
    long State() const { return GetState(); }

    // Runs one statement written in Jet SQL; returns the number of records it changed.
    long Execute(const QString& sql);
    // ADO's form: the records affected go to *recordsAffected when it is not null; a statement
    // that yields rows returns them as a static recordset, any other an empty closed one.
    RecordsetPtr Execute(const QString& sql, long* recordsAffected, long options);

    // BEGIN IMMEDIATE (the write lock at once); inside an open transaction a SAVEPOINT.
    // Returns the nesting level of the new transaction (1 for the outermost).
    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const;

    // The string the open connection was opened with (another connection on the same data
    // set opens with it: the lookup thread's); empty when closed. It holds the password: never
    // log or show it.
    QString ConnectionString() const;
    // The path of the open file; empty when closed or for a server data set.
    QString FilePath() const;
    // The SQLite handle (the data layer's own use, benchmarks); null when closed.
    sqlite3* Handle() const;

    struct Impl;
    // The data layer's own use.
    Impl& GetImpl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The "CreateInstance" of a connection handle.
ConnectionPtr CreateConnection();

} // namespace db
