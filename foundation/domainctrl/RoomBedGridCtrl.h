#pragma once
// A map of beds: groups one below the other, each a title band followed by rooms laid out left to
// right in rows, each room a head with its name and its beds under it, two side by side. The
// pointer highlights a room head or a bed; a press selects it and tells the host.
#include "foundation/domainctrl/MapScrollArea.h"

#include <QString>
#include <memory>
#include <vector>

class CRoomBedGridCtrl : public CMapScrollArea {
    Q_OBJECT
public:
    class IEvent {
    public:
        virtual ~IEvent() = default;
        virtual void On_RoomBedGridCtrl_ClickRoom(CRoomBedGridCtrl* pCtrl, int nGroup, int nRoom) {
            (void)pCtrl, (void)nGroup, (void)nRoom;
        }
        virtual void On_RoomBedGridCtrl_ClickBed(CRoomBedGridCtrl* pCtrl, int nGroup, int nRoom,
                                                 short nBed) {
            (void)pCtrl, (void)nGroup, (void)nRoom, (void)nBed;
        }
        virtual void On_RoomBedGridCtrl_ClickBlank(CRoomBedGridCtrl* pCtrl) { (void)pCtrl; }
    };

    struct BedInfo {
        QString text;
        quintptr data = 0;
    };
    struct GroupInfo;
    struct RoomInfo {
        virtual ~RoomInfo() = default;
        QString name;
        std::vector<std::unique_ptr<BedInfo>> beds; // null: an empty bed
        GroupInfo* group = nullptr;
        long id = -1;
    };
    struct GroupInfo {
        virtual ~GroupInfo() = default;
        QString name;
        std::vector<std::unique_ptr<RoomInfo>> rooms;
        CRoomBedGridCtrl* owner = nullptr;
        int height = -1; // negative: to be computed again
    };

    // What a point of the map hits. Kinds: 0 nothing, a group title or a blank part of a room;
    // 1 room head; 2 bed.
    enum Kind { kNothing = 0, kRoomHead = 1, kBed = 2 };
    struct Hit {
        int group = -1;
        int room = -1;
        short bed = -1;
        int kind = kNothing;
        bool operator==(const Hit&) const = default;
    };

    static int s_GroupTitleHeight;
    static int s_RoomHeadHeight;
    static constexpr COLORREF kFrameColour = RGB(123, 123, 123);
    static constexpr COLORREF kHeadRuleColour = RGB(196, 196, 196);
    static constexpr COLORREF kSelectFill = RGB(197, 213, 238);
    static constexpr COLORREF kSelectBorder = RGB(49, 106, 197);
    static constexpr COLORREF kHoverFill = RGB(217, 224, 240);
    static constexpr COLORREF kHoverBorder = RGB(74, 159, 255);
    static constexpr COLORREF kEmptyBedColour = RGB(192, 192, 192);

    explicit CRoomBedGridCtrl(QWidget* parent = nullptr);
    ~CRoomBedGridCtrl() override;

    // Group, room and bed numbers that do not exist change nothing and read as empty.
    int AddGroup(const QString& strName);
    int AddRoom(long nGroup, const QString& strName, short nBeds);
    void SetRoomName(long nGroup, long nRoom, const QString& strName);
    void SetRoomBeds(long nGroup, long nRoom, short nBeds);
    void SetBedName(long nGroup, long nRoom, short nBed, const QString& strName);
    QString GetBedName(long nGroup, long nRoom, short nBed) const;
    void SetBedData(long nGroup, long nRoom, short nBed, quintptr dwData);
    quintptr GetBedData(long nGroup, long nRoom, short nBed) const;
    bool IsBedEmpty(long nGroup, long nRoom, short nBed) const;
    void SetRoomID(long nGroup, long nRoom, long nID);
    long GetRoomID(long nGroup, long nRoom) const;
    void SetRoomAllBedsNull(long nGroup, long nRoom);
    void ClearAllGroups();
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    int GetGroupRoomCount(int nGroup) const;
    int GetRoomBedCount(int nGroup, int nRoom) const;
    int GetCurrSelectGroup() const { return m_select.group; }
    int GetCurrSelectRoom() const { return m_select.room; }
    short GetCurrSelectBed() const { return m_select.bed; }
    IEvent* SetEventInterface(IEvent* pEvent);

    int GetRoomsPerRow() const { return m_roomsPerRow; }
    int GetGroupHeight(int nGroup) const;
    int ContentHeight() const override;
    Hit HitTest(QPoint point) const;
    Hit Hover() const { return m_hover; }
    Hit Selection() const { return m_select; }
    // The rectangle a room takes in the client area.
    QRect GetVisibleRoomRect(int nGroup, int nRoom) const;

protected:
    void Draw(QPainter& painter, const QRect& update, DibSection& buffer) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void OnSize(int cx, int cy) override;

private:
    RoomInfo* Room(long nGroup, long nRoom) const;
    // The place of a bed in its room (null when the room or bed does not exist); an empty bed
    // holds null there.
    std::unique_ptr<BedInfo>* BedSlot(long nGroup, long nRoom, short nBed) const;
    // The bed's information, made when the bed was empty; null when the bed does not exist.
    BedInfo* FilledBed(long nGroup, long nRoom, short nBed);
    GroupInfo* Group(long nGroup) const;
    int BedRows(const RoomInfo& room) const;
    int RoomHeight(const RoomInfo& room) const;
    int RowHeight(const GroupInfo& group, int row) const;
    int RoomRows(const GroupInfo& group) const;
    void InvalidateRoom(int nGroup, int nRoom);
    void UpdateScroll();
    void DrawGroup(QPainter& painter, const QRect& update, int nGroup, int& y);
    void DrawRoomFrame(QPainter& painter, const QRect& update, const QRect& room);
    void DrawRoom(QPainter& painter, const QRect& update, int nGroup, int nRoom, const QRect& room);

    IEvent* m_pEvent = nullptr;
    int m_roomWidth = 100;
    std::vector<std::unique_ptr<GroupInfo>> m_groups;
    int m_leftMargin = 10, m_rightMargin = 10, m_topMargin = 5, m_bottomMargin = 5;
    int m_bedRowHeight = 22;
    int m_bedsPerRow = 2;
    int m_roomsPerRow = 4;
    Hit m_hover;
    Hit m_select;
};
