#pragma once
// The navigation page: the first tab of the main window, never closed.
#include "estate/BasePageDialog.h"

#include <QString>

class QComboBox;
class QPushButton;
class QScrollArea;

struct NavigationEntry {
    const char16_t* group;
    const char16_t* text;
    int pageType;
};

// The entry that needs no page type: the navigation page runs the readings window itself.
inline constexpr int kReadMeterEntry = -700;

// Every page type the main window opens, in the order the page shows them.
inline constexpr NavigationEntry kNavigationEntries[] = {
    {u"房产", u"宿舍分区", 1},
    {u"房产", u"大楼", 3},
    {u"房产", u"房间", 4},
    {u"住宿", u"入住登记", 503},
    {u"住宿", u"迁出登记", 504},
    {u"住宿", u"宿舍动态一览表", 505},
    {u"住宿", u"房间历史入住情况表", 506},
    {u"住宿", u"房间使用情况表", 507},
    {u"住宿", u"人员入住情况表", 508},
    {u"住宿", u"入住记录查询", 509},
    {u"住宿", u"迁出记录查询", 510},
    {u"员工", u"员工资料", 501},
    {u"员工", u"部门资料", 511},
    {u"员工", u"职位设置", 512},
    {u"物品", u"物品设定", 101},
    {u"物品", u"为房间分配物品", 102},
    {u"收费", u"抄表", kReadMeterEntry},
    {u"收费", u"收费项目", 701},
    {u"收费", u"生成收费凭证", 702},
    {u"收费", u"费用收取", 703},
    {u"套账用户", u"套账用户", 1100},
    {u"套账用户", u"修改密码", 1101},
    {u"图层", u"图层管理", 100001},
};

class CNavigationDlg_Nav : public CBasePageDialog {
    Q_OBJECT
public:
    static constexpr int kPageType = 100000;
    static constexpr int kRoomHistoryType = 506;

    explicit CNavigationDlg_Nav(QWidget* pParent = nullptr);
    ~CNavigationDlg_Nav() override;

    void UpdateSize(int cx, int cy) override;

    // The entry's button ("nav_<type>") and the room list of the room-history entry.
    QPushButton* EntryButton(int pageType) const;
    QComboBox* RoomBox() const { return m_pRoom; }
    void OpenEntry(int pageType);

protected:
    bool OnInitDialog() override;

private:
    void FillRooms();

    QScrollArea* m_pScroll = nullptr;
    QComboBox* m_pRoom = nullptr;
};
