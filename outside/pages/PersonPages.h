#pragma once
// The read-only pages of the Person library: the residence lists. The staff, department and
// job pages have files of their own.
#include "outside/pages/ReadOnlyTablePage.h"

class CInOutListDlg_Ps : public CReadOnlyTablePage {
public:
    explicit CInOutListDlg_Ps(QWidget* pParent = nullptr);
};

// The stays of one room, newest first, under a title that names the room; every room's
// until a room is chosen.
class CRoomInOutListDlg_Ps : public CReadOnlyTablePage {
public:
    explicit CRoomInOutListDlg_Ps(QWidget* pParent = nullptr);
    void SelectRoomByID(long nRoomID);
    long GetRoomID() const { return m_nRoomID; }
    static QString RoomSQL(long nRoomID);

private:
    static QString RoomCode(long nRoomID);

    long m_nRoomID = 0;
};

class CPersonResideDlg_Ps : public CReadOnlyTablePage {
public:
    explicit CPersonResideDlg_Ps(QWidget* pParent = nullptr);
};

class CInDemandDlg_Ps : public CReadOnlyTablePage {
public:
    explicit CInDemandDlg_Ps(QWidget* pParent = nullptr);
};

class COutDemandDlg_Ps : public CReadOnlyTablePage {
public:
    explicit COutDemandDlg_Ps(QWidget* pParent = nullptr);
};
