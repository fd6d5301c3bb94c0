#pragma once
// A page that lists the rows of one query in a read-only grid under its title, with "关闭".
// The query's column names (aliases) are the grid's column titles.
#include "estate/BasePageDialog.h"

#include <QString>

class QLabel;

class CReadOnlyTablePage : public CBasePageDialog {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 28;

    CReadOnlyTablePage(int nPageType, QString title, QString sql, QWidget* pParent = nullptr);
    ~CReadOnlyTablePage() override;

    void UpdateSize(int cx, int cy) override;

    // Runs the query again (on the shared recordset) and refills the grid.
    void Requery(const QString& sql);
    const QString& Title() const { return m_strTitle; }
    void SetTitle(const QString& title);
    const QString& SQL() const { return m_strSQL; }
    CCorvaneGrid* Grid() const { return m_pGrid; }

protected:
    bool OnInitDialog() override;

private:
    QString m_strTitle;
    QString m_strSQL;
    QLabel* m_pTitle = nullptr;
};
