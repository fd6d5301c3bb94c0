#pragma once
// Enters the readings of one meter type in one period for many rooms: one grid row per entry of
// m_arRoomID (district, building, room, previous reading, current reading). Rooms are read in
// groups of 50. A save that stopped at a refusal keeps what it wrote; saving again writes only
// the rows not written yet or changed since.
#include "controls/grid/CorvaneGrid.h"
#include "estate/BasePopDialog.h"

#include <QHash>
#include <QVector>

class CReadMeterAddBatchDlg_MetA : public CBasePopDialog, public ICorvaneGrid {
    Q_OBJECT
public:
    enum { IDD = 23700, IDC_GRID = 23700 };
    enum Column { COL_DISTRICT = 1, COL_BUILDING, COL_ROOM, COL_PREV_VALUE, COL_VALUE };
    static constexpr int kGroupSize = 50;

    explicit CReadMeterAddBatchDlg_MetA(QWidget* pParent = nullptr);
    ~CReadMeterAddBatchDlg_MetA() override;

    long m_nPeriodID = -1;
    long m_nMeterTypeID = -1;
    QVector<long> m_arRoomID;

    CCorvaneGrid& Grid() { return m_grid; }
    void UpdateGridGroup(int nFirst, int nLast);
    // Asks before closing while a typed reading is not stored.
    void OnTBExit() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    bool HasUnsavedValues() const;

    CCorvaneGrid m_grid;
    QHash<int, QString> m_written; // grid row -> the value stored for it
};
