/*
 * Hands the read-only base page its type, title and query; it adds no behaviour of its own.
 */
#include "outside/navigation/LayerEditDlg_Nav.h"

CLayerEditDlg_Nav::CLayerEditDlg_Nav(QWidget* pParent)
    : CReadOnlyTablePage(kPageType, QStringLiteral("图层管理"),
                         QStringLiteral("SELECT nID AS [编号], sName AS [图层], "
                                        "sRemark AS [备注] FROM Layer ORDER BY nID"),
                         pParent) {}
