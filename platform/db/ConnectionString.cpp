#include "platform/db/ConnectionString.h"

#include <QList>
#include <QPair>

namespace db {

namespace {
// Splits at ';' outside quotes; a value in '...' or "..." keeps its ';' and '='.
QList<QPair<QString, QString>> Pairs(const QString& text) {
    QList<QPair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < n && text[j].isSpace())
            ++j;
        QString value;
        if (j < n && (text[j] == u'\'' || text[j] == u'"')) {
            const QChar quote = text[j];
            ++j;
            while (j < n) {
                if (text[j] == quote) {
                    if (j + 1 < n && text[j + 1] == quote) {
                        value += quote;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            const qsizetype semi = text.indexOf(u';', j);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(u';', j);
            value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            i = semi < 0 ? n : semi + 1;
        }
        pairs.append({key, value});
    }
    return pairs;
}
} // namespace

JetConnectionString ParseConnectionString(const QString& text) {
    JetConnectionString result;
    for (const auto& [key, value] : Pairs(text)) {
        if (key.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0)
            result.provider = value;
        else if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            result.dataSource = value;
        else if (key.compare(QLatin1String("Jet OLEDB:Database Password"), Qt::CaseInsensitive) ==
                 0)
            result.databasePassword = value;
    }
    return result;
}

} // namespace db
