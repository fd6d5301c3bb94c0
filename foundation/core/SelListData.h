#pragma once
// The data side of every chooser: one query composed of a base text, a condition and an
// ordering, its rows listed in a grid with one column per added field (the key column's
// value as each row's row data), and, when the user confirms, the chosen rows with their ids
// and the texts shown for them.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CCorvaneGrid;

class CSelListData {
public:
    enum FieldType {
        FieldText = 0,          // the text value
        FieldDecimal = 1,       // a decimal at the entry's scale
        FieldDecimalStored = 2, // a decimal as stored
        FieldLongToString = 3,  // a long shown through the entry's value-to-text table
    };
    // Position of a selection record: 0 is none; positions are record number + 1.
    using POSITION = int;

    // The handle is read again at every UpdateGrid and must outlive the object.
    explicit CSelListData(db::ConnectionPtr& connection);
    virtual ~CSelListData();
    CSelListData(const CSelListData&) = delete;
    CSelListData& operator=(const CSelListData&) = delete;

    QString m_strKeyField = QStringLiteral("nID");
    QString m_strSQL;     // the base query, e.g. "SELECT * FROM Building"
    QString m_strWhere;   // the condition, without WHERE
    QString m_strOrderBy; // the ordering, without ORDER BY
    // The id of the first chosen row after OK; -1 before.
    long m_nSelID = -1;

    // Returns the entry's index (0 for the first); entry i is grid column i + 1. Fields are
    // added before InitGrid.
    int AddField(const char* field, const char* caption, int width, unsigned char alignment,
                 FieldType type);
    void SetDecimalFieldTypeScale(int index, short scale);
    // One value-to-text pair of a type-3 entry, replacing an earlier text for that value.
    void SetLongToStringFieldTypeValue(const QString& field, long value, const QString& text);
    // The index of the first entry with that field name (exact), -1 when none.
    int FindFieldSerial(const char* field) const;

    // The choice, after the dialog ended with OK. Without a choice GetSelID gives -1 and
    // GetCollect an empty text; so does GetCollect for a field that no entry has.
    int GetSelCount() const { return static_cast<int>(m_selection.size()); }
    POSITION GetSelStartPosition() const { return m_selection.empty() ? 0 : 1; }
    void NextSelPosition(POSITION& pos) const;
    long GetSelID(POSITION pos) const;
    long GetSelID() const { return GetSelID(GetSelStartPosition()); }
    QString GetCollect(POSITION pos, const char* field) const;
    QString GetCollect(const char* field) const { return GetCollect(GetSelStartPosition(), field); }

protected:
    // Header row and columns from the entries (once, after the grid exists).
    void InitGrid();
    // Runs the query and refills the grid. A database error ends the process after its message.
    void UpdateGrid();
    // The chosen rows (the selected rows in grid order, or the focus row when no cell is
    // selected) replace any earlier choice; false, changing nothing, without a focus row.
    bool Select();
    // m_strSQL, then " WHERE " and the condition, then " ORDER BY " and the ordering.
    QString ComposeSQL() const;

    CCorvaneGrid* m_pGrid = nullptr; // not owned; set by the embedding dialog
    db::ConnectionPtr* m_pConnection;
    db::RecordsetPtr m_pRecordset;

private:
    struct FieldEntry {
        QString caption;
        QString field;
        FieldType type;
        int width;
        unsigned char alignment;
        short scale = -1; // -1: as stored
        QHash<long, QString> texts;
    };
    struct SelRecord {
        long id;
        QStringList texts; // one per entry, as the grid showed them
    };
    void FillGrid();
    QString CellText(const FieldEntry& entry) const;
    const SelRecord* RecordAt(POSITION pos) const;
    SelRecord RecordOfRow(int row) const;

    std::vector<SelRecord> m_selection;
    std::vector<std::unique_ptr<FieldEntry>> m_fields;
};
