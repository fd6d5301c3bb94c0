// Typing into the person search of the move-in editor on a data set of 100,000 persons: the
// time from the last keystroke to the result at the edit, beside the same query through the
// raw sqlite3 API, and the longest time the UI thread spends on a search's events.
#include "data/DataSetMaker.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetGuard.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

const QString kSearch = QStringLiteral(
    "SELECT nID, sCode, sName, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM "
    "Person WHERE (bCancellation IS NULL OR bCancellation=0) AND (sCode LIKE '%[Q]%' OR sName "
    "LIKE '%[Q]%') ORDER BY sCode");

// The typed texts: a code fragment that few persons match, a family name that a tenth share,
// a digit that most codes hold.
const char* const kTexts[] = {"01234", "张", "0"};

struct DataSet {
    QTemporaryDir dir;
    QString path;
    QString connect;
    DataSet() {
        path = dir.filePath(QStringLiteral("persons.hdb"));
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Empty;
        datasets::CreateDataSet(path, 510, options);
        connect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet "
                                 "OLEDB:Database Password=%2")
                      .arg(path, db::DatabasePassword());
        sqlite3* raw = nullptr;
        sqlite3_open(path.toUtf8().constData(), &raw);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO Person (sCode, sName, nSex, bCancellation) "
                           "VALUES (?, ?, ?, 0)",
                           -1, &insert, nullptr);
        const QStringList family = QString::fromUtf8("王李张刘陈杨黄赵吴周").split(QString());
        const QString given = QString::fromUtf8("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平");
        std::mt19937 random(42);
        for (int i = 1; i <= 100000; ++i) {
            const QByteArray code = QString::asprintf("%06d", i).toUtf8();
            QString name = family[1 + int(random() % 10)];
            name += given[int(random() % given.size())];
            if (random() % 2)
                name += given[int(random() % given.size())];
            const QByteArray nameUtf8 = name.toUtf8();
            sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, nameUtf8.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, int(random() % 2));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
};

DataSet& Persons() {
    static DataSet data;
    return data;
}

QString SearchFor(const char* typed) {
    return CHostivaQueryEdit::FillQuery(kSearch, QString::fromUtf8(typed));
}

// The same query, read to its end, through sqlite3 alone.
void BM_RawSqlite(benchmark::State& state) {
    const char* typed = kTexts[state.range(0)];
    sqlite3* raw = nullptr;
    sqlite3_open_v2(Persons().path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = SearchFor(typed).toUtf8();
    std::int64_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, sql.constData(), -1, &stmt, nullptr);
        std::vector<std::pair<int, QString>> out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out.emplace_back(
                sqlite3_column_int(stmt, 0),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
            sqlite3_column_text(stmt, 2);
            sqlite3_column_text(stmt, 3);
        }
        sqlite3_finalize(stmt);
        rows = std::int64_t(out.size());
        benchmark::DoNotOptimize(out);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(raw);
}

// The same, making every field that BM_RecordsetRead reads a value of its own (BM_RawSqlite
// makes a text of the code alone): the raw walk the recordset's reading compares with.
void BM_RawSqliteEveryField(benchmark::State& state) {
    const char* typed = kTexts[state.range(0)];
    sqlite3* raw = nullptr;
    sqlite3_open_v2(Persons().path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = SearchFor(typed).toUtf8();
    struct Found {
        int id;
        QString code, name, sex;
    };
    std::int64_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, sql.constData(), -1, &stmt, nullptr);
        auto text = [stmt](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                     sqlite3_column_bytes(stmt, i));
        };
        std::vector<Found> out;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.push_back(Found{sqlite3_column_int(stmt, 0), text(1), text(2), text(3)});
        sqlite3_finalize(stmt);
        rows = std::int64_t(out.size());
        benchmark::DoNotOptimize(out);
    }
    state.counters["rows"] = double(rows);
    sqlite3_close(raw);
}

// What the query thread does for a search, on this thread: the data layer's static recordset
// opened on the search and walked to its end, reading nID and the three fields of each record.
void BM_RecordsetRead(benchmark::State& state) {
    const char* typed = kTexts[state.range(0)];
    db::ConnectionPtr connection;
    connection.CreateInstance();
    connection->Open(Persons().connect);
    const QString sql = SearchFor(typed);
    std::int64_t values = 0;
    for (auto _ : state) {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        std::vector<db::Variant> out;
        for (; !rs->adoEOF; rs->MoveNext())
            for (int i = 0; i < 4; ++i)
                out.push_back(rs->GetCollect(i));
        rs->Close();
        values = std::int64_t(out.size());
        benchmark::DoNotOptimize(out);
    }
    state.counters["rows"] = double(values / 4);
}

// Every request counts as quiet at once and the worker polls every few microseconds: what is
// left is the query path itself (the worker's query and read, the hand-over, the edit's lines).
class NoWaitClock : public ztctrl::QueryClock {
public:
    std::uint32_t TickCount() override {
        using namespace std::chrono;
        return std::uint32_t(
            duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds));
    }
};

class TimedEdit : public CHostivaQueryEdit {
public:
    using CHostivaQueryEdit::CHostivaQueryEdit;
    bool arrived = false;
    qint64 deliveryNs = 0;
    void OnQueryResult(const ztctrl::QueryValues& values) override {
        QElapsedTimer t;
        t.start();
        CHostivaQueryEdit::OnQueryResult(values);
        deliveryNs = t.nsecsElapsed();
        arrived = true;
    }
};

void TypedToResult(benchmark::State& state, bool realClock) {
    const char* typed = kTexts[state.range(0)];
    auto& thread = ztctrl::QueryThread::Process();
    thread.SetParts([] { return ztctrl::MakeDbQueryExecutor(); },
                    realClock ? ztctrl::MakeSteadyQueryClock()
                              : std::shared_ptr<ztctrl::QueryClock>(new NoWaitClock),
                    ztctrl::MakeEventLoopQueryPoster());
    db::ConnectionPtr connection;
    connection.CreateInstance();
    connection->Open(Persons().connect);
    QWidget dialog;
    dialog.setGeometry(0, 0, 400, 200);
    auto* edit = new TimedEdit(connection, &dialog);
    edit->setGeometry(10, 10, 240, 22);
    edit->SetSQL(kSearch);
    for (const char* f : {"sCode", "sName", "sSex"})
        edit->AddField(QString::fromLatin1(f));
    edit->SetTextFormat(QStringLiteral("[sCode] - [sName]"), false);
    edit->SetPopListTextFormat(QStringLiteral("[sCode] - [sName][sSex]"));
    dialog.show();
    CHostivaQueryEdit::CreateQueryThread();
    CHostivaQueryEdit::Connect(Persons().connect);
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // the thread's start pause

    const QString text = QString::fromUtf8(typed);
    auto search = [&] {
        edit->PopList().hide();
        edit->clear();
        edit->arrived = false;
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
        while (!edit->arrived)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    search(); // the first showing of the list makes its window
    qint64 worstUiNs = 0, worstKeyNs = 0, worstDeliveryNs = 0;
    for (auto _ : state) {
        edit->PopList().hide();
        edit->clear();
        edit->arrived = false;
        QElapsedTimer clock;
        clock.start();
        for (QChar ch : text) {
            QElapsedTimer key;
            key.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
            worstKeyNs = std::max(worstKeyNs, key.nsecsElapsed());
        }
        clock.restart(); // from the last keystroke
        while (!edit->arrived) {
            QElapsedTimer slice;
            slice.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            worstUiNs = std::max(worstUiNs, slice.nsecsElapsed());
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        worstDeliveryNs = std::max(worstDeliveryNs, edit->deliveryNs);
    }
    worstUiNs = std::max({worstUiNs, worstKeyNs, worstDeliveryNs});
    state.counters["key_max_ms"] = double(worstKeyNs) / 1e6;
    state.counters["delivery_max_ms"] = double(worstDeliveryNs) / 1e6;
    state.counters["ui_block_max_ms"] = double(worstUiNs) / 1e6;
    state.counters["lines"] = edit->PopList().GetCount();
    CHostivaQueryEdit::FreeConnect();
    delete edit;
}

void BM_EditQueryPath(benchmark::State& state) {
    TypedToResult(state, false);
}
void BM_EditTypedToResult(benchmark::State& state) {
    TypedToResult(state, true);
}

} // namespace

BENCHMARK(BM_RawSqlite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteEveryField)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsetRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditQueryPath)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditTypedToResult)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Persons();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
