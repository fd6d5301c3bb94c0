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
        else if (key.compare(QLatin1String("Mode"), Qt::CaseInsensitive) == 0)
            result.mode = value;
        else if (key.compare(QLatin1String("User ID"), Qt::CaseInsensitive) == 0 ||
                 key.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0) {
            result.userId = value;
            result.hasUserId = true;
        } else if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0 ||
                   key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0) {
            result.password = value;
            result.hasPassword = true;
        } else if (key.compare(QLatin1String("Initial Catalog"), Qt::CaseInsensitive) == 0 ||
                   key.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
            result.initialCatalog = value;
    }
    return result;
}

// A value with ';', a quote or outer blanks would be cut or changed by the parser above: such
// a value goes in double quotes, a quote inside doubled.
QString ConnectionStringValue(const QString& value) {
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') &&
        value.trimmed() == value)
        return value;
    return u'"' + QString(value).replace(u'"', QLatin1String("\"\"")) + u'"';
}

bool IsReadOnlyMode(const QString& mode) {
    // ConnectModeEnum: the access part is read 1, write 2, both 3; sharing flags from 4 up.
    bool numeric = false;
    int flags = mode.trimmed().toInt(&numeric);
    if (!numeric) {
        flags = 0;
        for (const QString& part : mode.split(u'|')) {
            const QString name = part.trimmed();
            if (name.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0)
                flags |= 1;
            else if (name.compare(QLatin1String("Write"), Qt::CaseInsensitive) == 0)
                flags |= 2;
            else if (name.compare(QLatin1String("ReadWrite"), Qt::CaseInsensitive) == 0)
                flags |= 3;
        }
    }
    return (flags & 3) == 1;
}

QString MakeJetConnectionString(const QString& path, const QString& password, const QString& mode) {
    QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; Persist "
                                  "Security Info=False; Jet OLEDB:Database Password=%2")
                       .arg(ConnectionStringValue(path), ConnectionStringValue(password));
    if (!mode.isEmpty())
        text += QStringLiteral("; Mode=") + ConnectionStringValue(mode);
    return text;
}

} // namespace db
