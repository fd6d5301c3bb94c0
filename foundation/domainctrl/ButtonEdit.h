#pragma once
// An edit with a small "..." button inside its right end. The strip of the button is kept out of
// the text area, so the text part stays a plain edit; a click on the button is reported to the
// owner like a push-button click carrying the edit's control id.
#include "platform/Colour.h"

#include <QLineEdit>
#include <QRect>

class CButtonEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CButtonEdit(QWidget* parent = nullptr);
    ~CButtonEdit() override;

    // Makes the button appear: reserves its strip and lays it out at the edit's right end. From
    // then on every resize lays it out again.
    void CreateButton();

    void SetDlgCtrlID(int nID) { m_nID = nID; }
    int GetDlgCtrlID() const { return m_nID; }

    // The button in widget coordinates (Windows meaning: right and bottom outside); empty
    // until CreateButton.
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool Contains(const QPoint& pt) const {
            return pt.x() >= left && pt.x() < right && pt.y() >= top && pt.y() < bottom;
        }
        int Width() const { return right - left; }
        int Height() const { return bottom - top; }
    };
    Rect ButtonRect() const { return m_rcButton; }
    bool IsButtonPressed() const { return m_bPressed; }
    bool IsButtonHover() const { return m_bHover; }

    static constexpr COLORREF kPressedFill = RGB(206, 203, 206);
    static constexpr COLORREF kHoverFill = RGB(246, 243, 236);
    static constexpr COLORREF kNormalFill = RGB(236, 233, 216);
    static constexpr COLORREF kActiveFrame = RGB(158, 158, 141);
    static constexpr COLORREF kNormalFrame = RGB(208, 208, 191);
    static constexpr COLORREF kDotsColour = RGB(128, 128, 128);

signals:
    // Posted: reaches the receivers from the event loop after the click, like BN_CLICKED.
    void ButtonClicked(int nID);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void OnNcCalcSize();
    void DrawButton(QPainter& painter) const;
    void SetHover(bool hover);

    bool m_bButtonCreated = false;
    bool m_bPressed = false;
    bool m_bHover = false;
    Rect m_rcButton;
    int m_nID = 0;
};
