#pragma once
// A label with its own font and colours, raised or sunken 3-D text, rotated text, border and
// sunken frame, flashing text or background, and a link mode: a click opens the text (a path or
// address) or notifies the parent. Setters return the label so that calls can be chained.
#include "platform/Colour.h"

#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QCursor;

class DStatic : public QWidget {
    Q_OBJECT
public:
    // Window style bits of a static control that change the label's look.
    static constexpr unsigned SS_LEFT = 0x0000;
    static constexpr unsigned SS_CENTER = 0x0001;
    static constexpr unsigned SS_RIGHT = 0x0002;
    static constexpr unsigned SS_TYPEMASK = 0x000C;
    static constexpr unsigned SS_NOTIFY = 0x0100;
    static constexpr unsigned SS_CENTERIMAGE = 0x0200;
    // The notification code a click sends to the parent.
    static constexpr unsigned kNotifyClick = 0x8200;
    static constexpr int kFlashInterval = 500;

    enum Type3D { Raised = 0, Sunken = 1 };
    enum FlashMode { FlashNone = 0, FlashTextMode = 1, FlashBackgroundMode = 2 };

    // Opens the label's text through the desktop; tests replace it.
    using LinkOpener = std::function<void(const QString&)>;
    static LinkOpener SetLinkOpener(LinkOpener opener);

    explicit DStatic(QWidget* parent = nullptr);
    ~DStatic() override;

    void SetDlgCtrlID(int nID) { m_nID = nID; }
    int GetDlgCtrlID() const { return m_nID; }
    unsigned GetStyle() const { return m_style; }
    void ModifyStyle(unsigned remove, unsigned add);
    QString GetWindowText() const { return m_text; }

    virtual DStatic& SetBkColor(COLORREF colour);
    virtual DStatic& SetTextColor(COLORREF colour);
    virtual DStatic& SetText(const QString& text);
    virtual DStatic& SetFontBold(bool bold);
    virtual DStatic& SetFontName(const QString& name);
    virtual DStatic& SetFontUnderline(bool underline);
    virtual DStatic& SetFontItalic(bool italic);
    virtual DStatic& SetFontSize(int points);
    virtual DStatic& SetSunken(bool sunken);
    virtual DStatic& SetBorder(bool border);
    virtual DStatic& SetTransparent(bool transparent);
    virtual DStatic& FlashText(bool flash);
    virtual DStatic& FlashBackground(bool flash);
    virtual DStatic& SetLink(bool link, bool hyperlink);
    virtual DStatic& SetLinkCursor(const QCursor* cursor);
    virtual DStatic& SetFont3D(bool on, Type3D type = Raised);
    virtual DStatic& SetRotationAngle(unsigned degrees, bool rotate);
    virtual DStatic& SetText3DHiliteColor(COLORREF colour);

    QFont LabelFont() const { return m_font; }
    bool IsTransparent() const { return m_transparent; }
    bool IsFlashTimerRunning() const { return m_timer.isActive(); }
    int FlashModeValue() const { return m_flashMode; }
    bool FlashPhase() const { return m_flashPhase; }
    // What the timer does every half second.
    void OnTimer();

signals:
    // A click of a label with the notify style that is not a hyperlink: the label's control id
    // and kNotifyClick.
    void Notify(int nID, unsigned code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void ReconstructFont() {}

private:
    void Repaint();
    void UpdateFrame();

    COLORREF m_textColour;
    COLORREF m_hiliteColour = RGB(255, 255, 255);
    COLORREF m_defaultBack;
    bool m_hasBack = false;
    COLORREF m_back = 0;
    QFont m_font;
    bool m_flashPhase = false;
    QTimer m_timer;
    bool m_link = true;
    bool m_transparent = true;
    bool m_3d = false;
    bool m_hyperlink = false;
    bool m_rotate = false;
    int m_angle = 0; // degrees, counter-clockwise
    int m_flashMode = FlashNone;
    Type3D m_type3d = Raised;
    bool m_sunken = false;
    bool m_border = false;
    unsigned m_style = SS_LEFT;
    QString m_text;
    int m_nID = 0;
};
