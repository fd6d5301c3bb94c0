#include "foundation/core/GradeDbTable.h"

namespace {

QString Quoted(QString text) {
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

// One symbol of a step up by one: 0-8 to the next digit, 9 to A, A-Y to the next letter,
// Z back to 0 with a carry. False for a symbol outside 0-9 and A-Z.
bool StepSymbol(QChar& c, bool& carry) {
    carry = false;
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'8') || (u >= u'A' && u <= u'Y'))
        c = QChar(u + 1);
    else if (u == u'9')
        c = QLatin1Char('A');
    else if (u == u'Z') {
        c = QLatin1Char('0');
        carry = true;
    } else
        return false;
    return true;
}

} // namespace

CGradeDbTable::CGradeDbTable(db::ConnectionPtr& connection)
    : m_pConnection(&connection), m_pRecordset(db::CreateRecordset()) {}

CGradeDbTable::~CGradeDbTable() = default;

template <class Op> CGradeDbTable::Error CGradeDbTable::Atomically(Op op) {
    db::ConnectionPtr& connection = *m_pConnection;
    connection->BeginTrans();
    try {
        const Error result = op();
        if (result == GradeOK)
            connection->CommitTrans();
        else
            connection->RollbackTrans();
        return result;
    } catch (...) {
        if (m_pRecordset->GetState() != db::adStateClosed)
            m_pRecordset->Close();
        try {
            connection->RollbackTrans();
        } catch (...) {
            // The first error is the one the caller needs to see.
        }
        throw;
    }
}

void CGradeDbTable::OpenRs(const QString& sql) {
    m_pRecordset->Open(sql, *m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
}

QString CGradeDbTable::ReadText(const QString& field) const {
    return m_pRecordset->GetCollect(field).ToString();
}

bool CGradeDbTable::GradeAdd(QString& code, int pos) {
    code = code.toUpper();
    if (pos < 0 || pos + 2 > code.size())
        return false;
    QChar high = code[pos];
    QChar low = code[pos + 1];
    bool carry = false;
    if (!StepSymbol(low, carry))
        return false;
    if (carry) {
        if (high == QLatin1Char('Z') || !StepSymbol(high, carry))
            return false;
    } else {
        bool ignored = false;
        QChar check = high;
        if (!StepSymbol(check, ignored))
            return false;
    }
    code[pos] = high;
    code[pos + 1] = low;
    return true;
}

bool CGradeDbTable::NextChildGrade(const QString& parentCode, QString& grade) {
    OpenRs(QStringLiteral("SELECT max(%1) AS sMaxGrade FROM %2 WHERE %1 LIKE '%3__'")
               .arg(m_strGradeField, m_strTable, Quoted(parentCode)));
    const db::Variant top = m_pRecordset->GetCollect("sMaxGrade");
    m_pRecordset->Close();
    if (top.IsNull() || top.IsEmpty()) {
        grade = parentCode + QStringLiteral("00");
        return true;
    }
    QString step = top.ToString().right(2);
    if (!GradeAdd(step, 0))
        return false;
    grade = parentCode + step;
    return true;
}

CGradeDbTable::Error CGradeDbTable::AddNew(QString code, QString name, long parentID, long& newID,
                                           QString& grade) {
    return Atomically([&]() -> Error {
        OpenRs(QStringLiteral("SELECT * FROM %1 WHERE %2=%3")
                   .arg(m_strTable, m_strIDField)
                   .arg(parentID));
        if (m_pRecordset->adoEOF) {
            m_pRecordset->Close();
            return GradeNoParent;
        }
        const QString parentCode = ReadText(m_strGradeField);
        m_pRecordset->Close();

        QString newGrade;
        if (!NextChildGrade(parentCode, newGrade))
            return GradeParentFull;

        OpenRs(QStringLiteral("SELECT * FROM %1 WHERE sCode='%2'").arg(m_strTable, Quoted(code)));
        if (!m_pRecordset->adoEOF) {
            m_pRecordset->Close();
            return GradeCodeUsed;
        }
        m_pRecordset->AddNew();
        m_pRecordset->PutCollect(m_strCodeField,
                                 code.isEmpty() ? db::Variant::Null() : db::Variant(code));
        m_pRecordset->PutCollect(m_strNameField,
                                 name.isEmpty() ? db::Variant::Null() : db::Variant(name));
        m_pRecordset->PutCollect(m_strGradeField, db::Variant(newGrade));
        m_pRecordset->Update();
        m_pRecordset->MoveLast();
        const long id = m_pRecordset->GetCollect(m_strIDField).ToInt32();
        m_pRecordset->Close();
        newID = id;
        grade = newGrade;
        return GradeOK;
    });
}

CGradeDbTable::Error CGradeDbTable::Edit(long id, QString code, QString name, long parentID,
                                         QString& grade) {
    return Atomically([&]() -> Error {
        OpenRs(
            QStringLiteral("SELECT * FROM [%1] WHERE %2<>%3 AND %4='%5'")
                .arg(m_strTable, m_strIDField, QString::number(id), m_strCodeField, Quoted(code)));
        const bool codeUsed = !m_pRecordset->adoEOF;
        m_pRecordset->Close();
        if (codeUsed)
            return GradeCodeUsed;

        OpenRs(
            QStringLiteral("SELECT * FROM [%1] WHERE %2=%3").arg(m_strTable, m_strIDField).arg(id));
        if (m_pRecordset->adoEOF) {
            m_pRecordset->Close();
            return GradeNoRow;
        }
        const QString current = ReadText(m_strGradeField);
        m_pRecordset->Close();

        // The root ('') is its own parent here; a table without the parent row simply
        // counts as a different parent.
        const QString currentParentCode = current.left(qMax(0, current.size() - 2));
        OpenRs(QStringLiteral("SELECT * FROM [%1] WHERE %2='%3'")
                   .arg(m_strTable, m_strGradeField, Quoted(currentParentCode)));
        const long currentParentID =
            m_pRecordset->adoEOF ? -1 : m_pRecordset->GetCollect(m_strIDField).ToInt32();
        m_pRecordset->Close();

        QString newGrade = current;
        const bool moves = currentParentID != parentID;
        if (moves) {
            OpenRs(QStringLiteral("SELECT * FROM [%1] WHERE nID=%2").arg(m_strTable).arg(parentID));
            if (m_pRecordset->adoEOF) {
                m_pRecordset->Close();
                return GradeNoParent;
            }
            const QString parentCode = ReadText(m_strGradeField);
            m_pRecordset->Close();
            if (parentCode.startsWith(current))
                return GradeIntoOwnSubtree;
            if (!NextChildGrade(parentCode, newGrade))
                return GradeParentFull;
        }

        OpenRs(
            QStringLiteral("SELECT * FROM [%1] WHERE %2=%3").arg(m_strTable, m_strIDField).arg(id));
        if (m_pRecordset->adoEOF) {
            m_pRecordset->Close();
            return GradeNoRow;
        }
        m_pRecordset->PutCollect("sCode", code.isEmpty() ? db::Variant::Null() : db::Variant(code));
        m_pRecordset->PutCollect("sName", name.isEmpty() ? db::Variant::Null() : db::Variant(name));
        m_pRecordset->Update();
        m_pRecordset->Close();

        if (moves) {
            UpdateGrade(current, newGrade);
            SetBackLastSiblingGrade(current);
        }
        grade = newGrade;
        return GradeOK;
    });
}

CGradeDbTable::Error CGradeDbTable::Delete(long id) {
    return Atomically([&]() -> Error {
        OpenRs(
            QStringLiteral("SELECT * FROM [%1] WHERE %2=%3").arg(m_strTable, m_strIDField).arg(id));
        if (m_pRecordset->adoEOF) {
            m_pRecordset->Close();
            return GradeOK;
        }
        const db::Variant stored = m_pRecordset->GetCollect(m_strGradeField);
        m_pRecordset->Close();
        if (stored.IsNull()) {
            // A row outside the tree: it has no subtree and frees no step.
            (*m_pConnection)
                ->Execute(QStringLiteral("DELETE FROM [%1] WHERE %2=%3")
                              .arg(m_strTable, m_strIDField)
                              .arg(id));
            return GradeOK;
        }
        const QString code = stored.ToString();
        (*m_pConnection)
            ->Execute(
                QStringLiteral("DELETE FROM [%1] WHERE left(%2, %3)='%4'")
                    .arg(m_strTable, m_strGradeField, QString::number(code.size()), Quoted(code)));
        SetBackLastSiblingGrade(code);
        return GradeOK;
    });
}

void CGradeDbTable::UpdateGrade(QString oldPrefix, QString newPrefix) {
    Atomically([&]() -> Error {
        OpenRs(QStringLiteral("SELECT * FROM [%1] WHERE LEFT(%2, %3)='%4'")
                   .arg(m_strTable, m_strGradeField, QString::number(oldPrefix.size()),
                        Quoted(oldPrefix)));
        while (!m_pRecordset->adoEOF) {
            const QString code = ReadText(m_strGradeField);
            m_pRecordset->PutCollect(m_strGradeField,
                                     db::Variant(newPrefix + code.mid(oldPrefix.size())));
            m_pRecordset->Update();
            m_pRecordset->MoveNext();
        }
        m_pRecordset->Close();
        return GradeOK;
    });
}

void CGradeDbTable::SetBackLastSiblingGrade(QString freedCode) {
    const int n = freedCode.size();
    if (n < 2)
        return; // the root has no siblings
    const QString parentCode = freedCode.left(n - 2);
    OpenRs(QStringLiteral("SELECT * FROM [%1] WHERE len(%2)=%3 AND %2>'%4' AND left(%2, %5)='%6' "
                          "ORDER BY %2 DESC")
               .arg(m_strTable, m_strGradeField, QString::number(n), Quoted(freedCode),
                    QString::number(n - 2), Quoted(parentCode)));
    if (m_pRecordset->adoEOF) {
        m_pRecordset->Close();
        return;
    }
    const QString last = ReadText("sGrade");
    m_pRecordset->Close();
    UpdateGrade(last, freedCode);
}
