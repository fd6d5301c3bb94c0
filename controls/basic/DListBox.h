#pragma once
// A list box whose entries each have their own text and background colour, with text that wraps
// over several lines and rows as high as their wrapped text.
#include "platform/Colour.h"

#include <QListWidget>
#include <QVector>

class DListBox : public QListWidget {
    Q_OBJECT
public:
    struct ColourRecord {
        COLORREF text = 0;
        COLORREF back = RGB(255, 255, 255);
    };

    explicit DListBox(QWidget* parent = nullptr);
    ~DListBox() override;

    // Inserts at nIndex (-1 appends). A position outside -1 … count inserts nothing and keeps no
    // colour record.
    void InsertEntry(const QString& text, COLORREF clrText, COLORREF clrBack, int nIndex);
    void AddEntry(const QString& text, COLORREF clrText, COLORREF clrBack, int nIndex) {
        InsertEntry(text, clrText, clrBack, nIndex);
    }
    void DelEntry(int nIndex);
    void SetItemBkgColor(int nIndex, COLORREF clrBack);

    int EntryCount() const { return count(); }
    // The colour record of a row; the default record for a row that does not exist.
    ColourRecord Colours(int row) const;

private:
    QVector<ColourRecord> m_colours;
};
