#pragma once
// The readings window run from the navigation entry "抄表": a reading period (year and month)
// and a meter type choose the readings listed (room, previous reading, current reading, the
// consumption between them); the toolbar opens the reading editors and the charging templates.
// A period row is made when a reading of its month is first saved.
#include "controls/grid/CorvaneGrid.h"
#include "outside/toolbar/SimulateToolbar.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

class CReadMeterDlg_Nav : public QDialog, public IBSimulateToolbar, public ICorvaneGrid {
    Q_OBJECT
public:
    enum ToolbarID : unsigned {
        ID_ADD = 1,
        ID_EDIT = 2,
        ID_DELETE = 3,
        ID_CLOSE = 6,
        ID_BATCH = 201,
        ID_TEMPLATES = 202
    };
    enum Column { COL_ROOM = 1, COL_PREV_PERIOD, COL_PREV_VALUE, COL_VALUE, COL_DIFFERENCE };
    static constexpr int kRight = 11;

    explicit CReadMeterDlg_Nav(QWidget* pParent = nullptr);
    ~CReadMeterDlg_Nav() override;

    // Tests right 11 first (refused: its sentence, nothing opens).
    int DoModal();

    void OnAdd();
    void OnEdit();
    void OnBatch();
    void OnDelete();
    void OnTemplates();
    // Lists the readings of the chosen period and meter type; selects the reading nSelID.
    void ReloadGrid(long nSelID = -1);

    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;
    void OnGridDblClk(int nID, int nFocusRow) override;

    CCorvaneGrid& Grid() { return m_grid; }
    BSimulateToolbar& Toolbar() { return m_toolbar; }
    QSpinBox* YearBox() const { return m_pYear; }
    QComboBox* MonthBox() const { return m_pMonth; }
    QComboBox* MeterTypeBox() const { return m_pMeterType; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    long MeterTypeID() const;
    long SelectedReading() const;
    // The period of the chosen month, made when there is none; -1 after a refusal.
    long ObtainPeriod();
    // A period made for an editor that then saved nothing is removed again.
    void DropUnusedPeriod(long nPeriodID);

    BSimulateToolbar m_toolbar;
    CCorvaneGrid m_grid;
    QWidget* m_pFilter;
    QSpinBox* m_pYear;
    QComboBox* m_pMonth;
    QComboBox* m_pMeterType;
};
