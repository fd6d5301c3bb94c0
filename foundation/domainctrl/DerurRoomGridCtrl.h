#pragma once
// A map of the estate: districts one below the other, each a title band followed by its
// buildings as boxes of 220 x 65 pixels laid out left to right. The box under the pointer is
// highlighted; pressing and releasing on the same box reports the building.
#include "foundation/domainctrl/MapScrollArea.h"

#include <QString>
#include <memory>
#include <vector>

class CDerurRoomGridCtrl : public CMapScrollArea {
    Q_OBJECT
public:
    class IEvent {
    public:
        virtual ~IEvent() = default;
        virtual void On_DerurRoomGridCtrl_ClickBuild(CDerurRoomGridCtrl* pCtrl, int nDistrict,
                                                     int nBuild) {
            (void)pCtrl, (void)nDistrict, (void)nBuild;
        }
    };
    struct BuildInfo {
        long id = -1;
        QString name;
    };
    struct DistrictInfo {
        virtual ~DistrictInfo() = default;
        QString name;
        std::vector<std::unique_ptr<BuildInfo>> builds;
    };
    struct Hit {
        int build = -1;
        int district = -1;
        bool operator==(const Hit&) const = default;
    };

    static int s_DistrictHeight;
    static int s_BuildHeight;
    static int s_BuildWidth;
    static constexpr COLORREF kTitleRuleColour = RGB(226, 226, 226);

    explicit CDerurRoomGridCtrl(QWidget* parent = nullptr);
    ~CDerurRoomGridCtrl() override;

    // District and building numbers that do not exist change nothing and read as empty.
    int AddDistrict(const QString& strName);
    int AddBuild(int nDistrict, const QString& strName);
    void SetBuildID(int nDistrict, int nBuild, long nID);
    long GetBuildID(int nDistrict, int nBuild) const;
    void ClearAllDistricts();
    IEvent* SetEventInterface(IEvent* pEvent);

    // A 32-bit bitmap of the size, rows addressed bottom-up; false when it cannot be made.
    static bool CreateDIBSection(int nWidth, int nHeight, DibSection& bmp);
    // Copies a block between two such bitmaps (top-down coordinates), skipping the pixels of one
    // colour given as a raw pixel value (blue in the low byte).
    static void CopyDIBSection(DibSection* pDst, int nDstX, int nDstY, int nWidth, int nHeight,
                               const DibSection* pSrc, int nSrcX, int nSrcY,
                               std::uint32_t clrTransparent);

    int GetBuildsPerRow() const { return m_buildsPerRow; }
    int ContentHeight() const override;
    int GetCententHeight() const { return ContentHeight(); }
    Hit HitTest(QPoint point) const;
    Hit Hover() const { return m_hover; }
    Hit Pressed() const { return m_pressed; }
    QRect GetVisibleBuildRect(int nDistrict, int nBuild) const;
    // The pictures of the boxes: the building icon, the hover box and the pressed box.
    const DibSection& BuildIcon() const { return m_icon; }
    const DibSection& BoxBitmap() const { return m_box; }
    const DibSection& PressedBoxBitmap() const { return m_pressedBox; }

protected:
    void Draw(QPainter& painter, const QRect& update, DibSection& buffer) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void OnSize(int cx, int cy) override;

private:
    BuildInfo* Build(int nDistrict, int nBuild) const;
    int BuildRows(const DistrictInfo& district) const;
    void InvalidateBuild(const Hit& hit);
    void DrawDistrict(QPainter& painter, const QRect& update, DibSection& buffer, int nDistrict,
                      int& y);

    IEvent* m_pEvent = nullptr;
    std::vector<std::unique_ptr<DistrictInfo>> m_districts;
    int m_buildsPerRow = 1;
    DibSection m_icon, m_box, m_pressedBox;
    Hit m_hover;
    Hit m_pressed;
    int m_leftMargin = 5, m_topMargin = 5, m_rightMargin = 5, m_bottomMargin = 5;
};
