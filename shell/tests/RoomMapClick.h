#pragma once
// Presses a bed on the room usage page's map as the user does.
#include "outside/pages/RoomResideDlg_Ps.h"

#include <QTest>
#include <gtest/gtest.h>

inline void PressBed(CRoomResideDlg_Ps& page, long nRoomID, short nBed) {
    int group = -1, room = -1;
    ASSERT_TRUE(page.FindRoom(nRoomID, group, room));
    const QRect r = page.m_map.GetVisibleRoomRect(group, room);
    const QPoint at(r.x() + 25 + 50 * (nBed % 2),
                    r.y() + CRoomBedGridCtrl::s_RoomHeadHeight + 11 + 22 * (nBed / 2));
    QTest::mouseMove(page.m_map.viewport(), at);
    QTest::mouseClick(page.m_map.viewport(), Qt::LeftButton, {}, at);
}
