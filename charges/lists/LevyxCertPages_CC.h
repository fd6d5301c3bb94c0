#pragma once
// The two inner pages of the make-certificates page. The pending page lists the stays of a
// date range that have no certificate of the chosen item yet and hands a selection of them
// to the batch-certificate dialog; the done page lists the item's certificates and deletes
// them one at a time. Both narrow their lists to the part of the estate chosen in the house
// tree.
#include "controls/grid/CorvaneGrid.h"

#include <QDateTime>
#include <QDialog>

class QDateEdit;

class CLevyxCertPageBase : public QDialog {
    Q_OBJECT
public:
    enum { IDC_GRID = 24500 };

    explicit CLevyxCertPageBase(QWidget* pParent);
    ~CLevyxCertPageBase() override;

    // Creates the page as a hidden child of pParent with its grid columns and first list.
    bool Create(QWidget* pParent);
    void SetItemID(long nItemID);
    // From a house-tree item: 0 the whole estate, 1 a district, 3 a building.
    void SetDerur(long nID, short nType);
    void ShowPage(bool bShow);
    virtual void UpdateGrid() = 0;

    long ItemID() const { return m_nItemID; }
    const QString& HouseFilter() const { return m_strDerur; }

    CCorvaneGrid m_grid;

protected:
    virtual void OnInitDialog() = 0;
    void reject() override {} // Esc never ends an inner page

    long m_nItemID = -1;
    QString m_strDerur;
    bool m_bCreated = false;
};

class CLevyxCertPendingPage_CC : public CLevyxCertPageBase {
    Q_OBJECT
public:
    enum { IDD = 24502, IDC_FROM = 24505, IDC_TO = 24506, IDC_QUERY = 24507 };

    explicit CLevyxCertPendingPage_CC(QWidget* pParent = nullptr);
    ~CLevyxCertPendingPage_CC() override;

    void UpdateGrid() override;
    // Toolbar item 201: the selected stays go to the batch-certificate dialog.
    void MakeCertificates();
    // Button "查询".
    void OnButtonQuery();

    // The range shown in the pickers.
    void SetDates(const QDate& from, const QDate& to);

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DoDataExchange();

    QDateTime m_dtFrom;
    QDateTime m_dtTo;
    QDateEdit* m_pFrom;
    QDateEdit* m_pTo;
    QWidget* m_pHint;
};

class CLevyxCertDonePage_CC : public CLevyxCertPageBase {
    Q_OBJECT
public:
    enum { IDD = 24503 };

    explicit CLevyxCertDonePage_CC(QWidget* pParent = nullptr);
    ~CLevyxCertDonePage_CC() override;

    void UpdateGrid() override;
    // Toolbar item 202: deletes the certificate of the focus row.
    void DeleteCertificate();

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
};
