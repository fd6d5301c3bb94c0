/*
 * Shows districts one below the other, each a title line followed by rows of equally wide building
 * boxes, and reports clicks on the boxes. No positions are stored: height, drawing, box rectangles
 * and hit testing each work them out from the same sizes, margins and boxes per row, so a change
 * to the layout has to be made in all of them. The mouse handlers keep two hits, the box under the
 * pointer and the pressed one, and repaint the boxes whose look may change. A change of content or
 * size updates the scroll bars.
 */
#include "foundation/domainctrl/DerurRoomGridCtrl.h"

#include "foundation/domainctrl/DerurRoomPictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

// In pixels and shared by all grids of this class. Height and width of a box are also divisors, so
// they must stay above 0.
int CDerurRoomGridCtrl::s_DistrictHeight = 27;
int CDerurRoomGridCtrl::s_BuildHeight = 65;
int CDerurRoomGridCtrl::s_BuildWidth = 220;

CDerurRoomGridCtrl::CDerurRoomGridCtrl(QWidget* parent)
    : CMapScrollArea(parent), m_icon(derur::BuildingIcon()), m_box(derur::HoverBox()),
      m_pressedBox(derur::PressedBox()) {}

CDerurRoomGridCtrl::~CDerurRoomGridCtrl() {
    ClearAllDistricts();
}

bool CDerurRoomGridCtrl::CreateDIBSection(int nWidth, int nHeight, DibSection& bmp) {
    return bmp.Create(nWidth, nHeight);
}

void CDerurRoomGridCtrl::CopyDIBSection(DibSection* pDst, int nDstX, int nDstY, int nWidth,
                                        int nHeight, const DibSection* pSrc, int nSrcX, int nSrcY,
                                        std::uint32_t clrTransparent) {
    // A missing source or target is ignored, so callers need not test for it.
    if (pDst && pSrc)
        dib::CopyBlock(*pDst, nDstX, nDstY, nWidth, nHeight, *pSrc, nSrcX, nSrcY, clrTransparent);
}

// The one place where a pair of indexes is checked; a null result means that there is no such box.
// The box stays owned by its district, so the pointer is good until the districts are cleared.
CDerurRoomGridCtrl::BuildInfo* CDerurRoomGridCtrl::Build(int nDistrict, int nBuild) const {
    if (nDistrict < 0 || nDistrict >= static_cast<int>(m_districts.size()))
        return nullptr;
    const auto& builds = m_districts[static_cast<size_t>(nDistrict)]->builds;
    if (nBuild < 0 || nBuild >= static_cast<int>(builds.size()))
        return nullptr;
    return builds[static_cast<size_t>(nBuild)].get();
}

// Rounds up: 7 boxes at 3 per row give (7 + 2) / 3 = 3 rows, and an empty district gives 0. Boxes
// per row must be at least 1, which OnSize ensures.
int CDerurRoomGridCtrl::BuildRows(const DistrictInfo& district) const {
    return (static_cast<int>(district.builds.size()) + m_buildsPerRow - 1) / m_buildsPerRow;
}

// A district of 7 boxes at 3 per row takes 27 + 3 * 65 = 222 pixels; an empty one still takes its
// title line of 27.
int CDerurRoomGridCtrl::ContentHeight() const {
    int height = m_topMargin + m_bottomMargin;
    for (const auto& district : m_districts)
        height += s_DistrictHeight + s_BuildHeight * BuildRows(*district);
    return height;
}

// Returns the index that AddBuild and the other calls expect. Indexes stay valid until
// ClearAllDistricts, as districts are only appended.
int CDerurRoomGridCtrl::AddDistrict(const QString& strName) {
    auto district = std::make_unique<DistrictInfo>();
    district->name = strName;
    m_districts.push_back(std::move(district));
    AutoScrollShow();
    AdjustScrollInfo();
    return static_cast<int>(m_districts.size()) - 1;
}

// The result is the position inside the district, or -1 if the district does not exist. The new
// box can start a new row, so the scroll bars are brought up to date here too.
int CDerurRoomGridCtrl::AddBuild(int nDistrict, const QString& strName) {
    if (nDistrict < 0 || nDistrict >= static_cast<int>(m_districts.size()))
        return -1;
    auto build = std::make_unique<BuildInfo>();
    build->name = strName;
    auto& builds = m_districts[static_cast<size_t>(nDistrict)]->builds;
    builds.push_back(std::move(build));
    AutoScrollShow();
    AdjustScrollInfo();
    return static_cast<int>(builds.size()) - 1;
}

void CDerurRoomGridCtrl::SetBuildID(int nDistrict, int nBuild, long nID) {
    if (BuildInfo* build = Build(nDistrict, nBuild))
        build->id = nID;
}

// Gives -1 when there is no such box, so -1 is of no use as a real id.
long CDerurRoomGridCtrl::GetBuildID(int nDistrict, int nBuild) const {
    BuildInfo* build = Build(nDistrict, nBuild);
    return build ? build->id : -1;
}

// Both hits are indexes into the list just emptied, so they are reset with it.
void CDerurRoomGridCtrl::ClearAllDistricts() {
    m_districts.clear();
    m_hover = Hit{};
    m_pressed = Hit{};
    InvalidateAll();
}

// Returns the previous receiver so that a caller can put it back. The grid does not delete the
// receiver, which must therefore stay alive while it is set.
CDerurRoomGridCtrl::IEvent* CDerurRoomGridCtrl::SetEventInterface(IEvent* pEvent) {
    IEvent* previous = m_pEvent;
    m_pEvent = pEvent;
    return previous;
}

// For box 4 of district 1 at 3 per row, with 7 boxes in district 0, rows is 1 + 3 = 4 and the
// column is 1. That puts it 220 pixels right of the margin and 2 * 27 + 4 * 65 = 314 below the top
// of the content. The scroll position is taken off, so the result can lie outside the visible
// area.
QRect CDerurRoomGridCtrl::GetVisibleBuildRect(int nDistrict, int nBuild) const {
    if (!Build(nDistrict, nBuild))
        return QRect();
    const QRect client = ClientRect();
    int rows = nBuild / m_buildsPerRow;
    for (int d = 0; d < nDistrict; ++d)
        rows += BuildRows(*m_districts[static_cast<size_t>(d)]);
    const int left = client.left() + m_leftMargin + (nBuild % m_buildsPerRow) * s_BuildWidth;
    const int top = m_topMargin + client.top() - GetTopVisiblePos() +
                    (nDistrict + 1) * s_DistrictHeight + rows * s_BuildHeight;
    return QRect(left, top, s_BuildWidth, s_BuildHeight);
}

// A hit that names no box gives a null rectangle and is skipped, so the handlers can pass any hit
// unchecked.
void CDerurRoomGridCtrl::InvalidateBuild(const Hit& hit) {
    const QRect box = GetVisibleBuildRect(hit.district, hit.build);
    if (!box.isNull())
        InvalidateRect(box);
}

void CDerurRoomGridCtrl::Draw(QPainter& painter, const QRect& update, DibSection& buffer) {
    // The content starts above the client area once it is scrolled. DrawDistrict moves y on by
    // reference to the top of the next district.
    int y = m_topMargin + ClientRect().top() - GetTopVisiblePos();
    const int updateBottom = update.y() + update.height();
    for (int d = 0; d < static_cast<int>(m_districts.size()); ++d) {
        DrawDistrict(painter, update, buffer, d, y);
        if (y >= updateBottom)
            break;
    }
}

// Advances y by the full height of the district even where nothing needs painting, because the
// next district starts from it.
void CDerurRoomGridCtrl::DrawDistrict(QPainter& painter, const QRect& update, DibSection& buffer,
                                      int nDistrict, int& y) {
    const DistrictInfo& district = *m_districts[static_cast<size_t>(nDistrict)];
    const QRect client = ClientRect();
    const int x0 = client.left() + m_leftMargin;
    const int right = client.x() + client.width();
    const QRect title(x0 + 5, y, right - x0 - 5, s_DistrictHeight);
    if (title.intersects(update)) {
        const int middle = y + s_DistrictHeight / 2;
        // The rule is drawn first and the name over it, starting at the same x. It runs at half
        // the title height and stops 5 pixels before the right edge.
        painter.fillRect(x0 + 5, middle, right - 5 - (x0 + 5), 1, ToQColor(kTitleRuleColour));
        painter.setPen(Qt::black);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         district.name + QLatin1Char(' '));
    }
    y += s_DistrictHeight;
    int x = x0, column = 0;
    const int w = m_icon.Width(), h = m_icon.Height();
    const int count = static_cast<int>(district.builds.size());
    for (int i = 0; i < count; ++i) {
        const QRect box(x, y, s_BuildWidth, s_BuildHeight);
        if (box.intersects(update)) {
            const Hit self{i, nDistrict};
            int p = 0;
            const DibSection* background = nullptr;
            // While a box is pressed no other box shows hover. The pressed box has the pressed
            // picture, with icon and text moved by 2 pixels, as long as the pointer is on it, and
            // the plain hover picture when the pointer has left it.
            if (m_pressed.build >= 0 && m_pressed.district >= 0) {
                if (m_pressed == self && m_hover == self) {
                    background = &m_pressedBox;
                    p = 2;
                } else if (m_pressed == self) {
                    background = &m_box;
                }
            } else if (m_hover == self) {
                background = &m_box;
            }
            // The box picture comes before icon and text, which lie on top of it. The icon is
            // written straight into the buffer, whose origin is the corner of the update area, so
            // that corner is subtracted there but not in the painter calls.
            if (background)
                painter.drawImage(box.topLeft(), background->Image());
            // The icon goes in pixel by pixel, its white left out.
            CopyDIBSection(&buffer, box.x() - update.x() + 5 + p,
                           box.y() - update.y() + (s_BuildHeight - h) / 2 + p, w, h, &m_icon, 0, 0,
                           RGB(255, 255, 255));
            painter.setPen(Qt::black);
            painter.drawText(
                QRect(box.x() + w + 10 + p, box.y() + p, s_BuildWidth - w - 10, s_BuildHeight),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                district.builds[static_cast<size_t>(i)]->name);
        }
        // A full row moves down at its last box, a part-filled one at the last box of the
        // district, so y grows once per row. With 7 boxes at 3 per row that is 3 times 65, the
        // same as BuildRows gives.
        if (++column == m_buildsPerRow) {
            x = x0;
            y += s_BuildHeight;
            column = 0;
        } else {
            x += s_BuildWidth;
            if (i == count - 1)
                y += s_BuildHeight;
        }
    }
}

// Walks down the districts with the arithmetic of the drawing. With no margins or scrolling and 3
// boxes per row, the point (250, 100) lies 73 below the first title: row 1, column 1, box 4. On a
// title or in an empty place the hit has a district but no box; below everything it keeps the last
// district.
CDerurRoomGridCtrl::Hit CDerurRoomGridCtrl::HitTest(QPoint point) const {
    Hit hit;
    const int px = point.x(), py = point.y();
    const QRect client = ClientRect();
    int y = m_topMargin + client.top() - GetTopVisiblePos();
    if (py < y)
        return hit;
    for (int d = 0; d < static_cast<int>(m_districts.size()); ++d) {
        const DistrictInfo& district = *m_districts[static_cast<size_t>(d)];
        hit.district = d;
        const int titleBottom = y + s_DistrictHeight;
        if (py < titleBottom)
            return hit;
        const int row = (py - titleBottom) / s_BuildHeight;
        const int rows = BuildRows(district);
        if (row < rows) {
            const int offset = px - m_leftMargin - client.left();
            // The sign is tested first because integer division cuts towards zero: -10 / 220 is 0
            // and would hit the first column.
            const int column = offset < 0 ? -1 : offset / s_BuildWidth; // the margin is no box
            if (column >= 0 && column < m_buildsPerRow) {
                const int build = m_buildsPerRow * row + column;
                // The last row may have free places at its end; these count as no box.
                hit.build = build < static_cast<int>(district.builds.size()) ? build : -1;
            }
            return hit;
        }
        y = titleBottom + s_BuildHeight * rows;
    }
    return hit;
}

void CDerurRoomGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    const Hit previous = m_hover;
    m_hover = HitTest(event->position().toPoint());
    // Moves inside the same box repaint nothing. On a change both boxes are repainted, one to lose
    // the hover picture and one to gain it.
    if (!(m_hover == previous)) {
        InvalidateBuild(previous);
        InvalidateBuild(m_hover);
    }
    CMapScrollArea::mouseMoveEvent(event);
}

void CDerurRoomGridCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_hover = HitTest(event->position().toPoint());
        // A press on a title or empty place does not start a click, so m_pressed keeps its value.
        if (m_hover.district >= 0 && m_hover.build >= 0) {
            m_pressed = m_hover;
            InvalidateBuild(m_pressed);
        }
    }
    CMapScrollArea::mousePressEvent(event);
}

void CDerurRoomGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed.district >= 0 && m_pressed.build >= 0) {
        // A release outside the control leaves the box pressed until the next one inside.
        if (!ClientRect().contains(event->position().toPoint())) {
            CMapScrollArea::mouseReleaseEvent(event);
            return;
        }
        // A click needs press and release on the same box. The receiver is called while the box
        // still counts as pressed, and members are used afterwards, so it must not delete the
        // grid. It may clear the districts, since the repaint calls check the indexes again.
        m_hover = HitTest(event->position().toPoint());
        const Hit pressed = m_pressed;
        if (pressed == m_hover && m_pEvent)
            m_pEvent->On_DerurRoomGridCtrl_ClickBuild(this, pressed.district, pressed.build);
        m_pressed = Hit{};
        // Repainted after the pressed state is reset, so that the box now under the pointer gets
        // the hover picture withheld during the press.
        InvalidateBuild(pressed);
        InvalidateBuild(m_hover);
    }
    CMapScrollArea::mouseReleaseEvent(event);
}

void CDerurRoomGridCtrl::OnSize(int cx, int cy) {
    // Comes first because the content height depends on it. A width of 700 with margins of 10 on
    // each side gives 680 / 220 = 3. The minimum of 1 keeps a very narrow control from dividing by
    // 0 elsewhere.
    m_buildsPerRow = std::max(1, (cx - m_rightMargin - m_leftMargin) / s_BuildWidth);
    AutoScrollShow(cx, cy);
    AdjustScrollInfo();
}
