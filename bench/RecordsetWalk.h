#pragma once
// The walk of a query through the data layer as the program reads a list: open, adoEOF and
// MoveNext, every field turned into text by the field helper's conversion (NULL gives an empty
// text, anything else through the variant).
#include "platform/db/Db.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

inline void WalkEveryFieldAsText(benchmark::State& state, const db::ConnectionPtr& conn,
                                 const char* sql, long expectedRows) {
    for (auto _ : state) {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QString::fromLatin1(sql), conn, db::adOpenStatic, db::adLockOptimistic,
                 db::adCmdText);
        std::vector<QByteArray> names;
        db::FieldsPtr fields = rs->GetFields();
        for (long i = 0; i < fields->GetCount(); ++i)
            names.push_back(fields->GetItem(int(i))->GetName().toUtf8());
        long rows = 0;
        qsizetype chars = 0;
        while (!rs->adoEOF) {
            for (const QByteArray& name : names) {
                db::Variant v = rs->GetCollect(name.constData());
                chars += v.IsNull() ? 0 : std::move(v).ToString().size();
            }
            rs->MoveNext();
            ++rows;
        }
        rs->Close();
        if (rows != expectedRows)
            state.SkipWithError("wrong number of rows");
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * expectedRows);
}
