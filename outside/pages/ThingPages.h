#pragma once
// The pages of the Thing library: articles and the articles given to rooms.
#include "outside/pages/ReadOnlyTablePage.h"

class CThingDlg_Tg : public CReadOnlyTablePage {
public:
    explicit CThingDlg_Tg(QWidget* pParent = nullptr);
};

class CRoomThingInOutDlg_Tg : public CReadOnlyTablePage {
public:
    explicit CRoomThingInOutDlg_Tg(QWidget* pParent = nullptr);
};
