#include "outside/pages/SystemPages.h"

// Names and remarks only: the password columns never reach the screen.
COperatorDlg_Sys::COperatorDlg_Sys(QWidget* pParent)
    : CReadOnlyTablePage(1100, QStringLiteral("套账用户"),
                         QStringLiteral("SELECT nID AS [编号], sName AS [操作员], "
                                        "sRemark AS [备注] FROM Operator ORDER BY nID"),
                         pParent) {}
