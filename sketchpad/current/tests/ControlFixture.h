/*
 * Gives each control test a shown BSketchpadCtrl whose callbacks land in a RecordingHost and whose
 * message boxes are answered with IDOK at once, their text kept in messages. SetUp installs the
 * presenter, shows the control and only then attaches the host; TearDown puts the old presenter
 * back. Tests drive the viewport through the mouse helpers, then compare the control's state with
 * the lists the host has filled.
 */
#pragma once
// A shown drawing control with a recording host, and mouse helpers in client coordinates.
#include "platform/MessageBox.h"
#include "sketchpad/current/BSketchpadCtrl.h"
#include "sketchpad/current/BSkpGridObj.h"

#include "sketchpad/current/tests/MouseEvents.h"

#include <QTest>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds this by the argument's type, so a failed rectangle comparison prints its four
// edges instead of raw bytes.
inline void PrintTo(const SkpRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

MATCHER_P(RectNear, expected, "") {
    constexpr double e = 1e-9;
    return std::abs(arg.left - expected.left) < e && std::abs(arg.top - expected.top) < e &&
           std::abs(arg.right - expected.right) < e && std::abs(arg.bottom - expected.bottom) < e;
}

// calls keeps the order across different callbacks, while the other lists keep their arguments.
// OnCreateObj goes into createTypes alone, so a check of calls does not see it.
struct RecordingHost : IBSketchpadCtrl {
    std::vector<std::string> calls;
    std::vector<POSITION> focus;
    std::vector<std::pair<QPoint, QPoint>> moved;
    std::vector<QString> texts;
    // What OnCreateObj hands back (once).
    BSkpBaseObj* factoryObj = nullptr;
    std::vector<short> createTypes;

    void OnCreateObj(BSketchpadCtrl*, short type, BSkpBaseObj** out) override {
        createTypes.push_back(type);
        *out = factoryObj;
        // Cleared so that the same object is not handed over twice; the next request gets null.
        factoryObj = nullptr;
    }
    void OnFocusObjChanged(BSketchpadCtrl*, POSITION pos) override {
        calls.push_back("focus");
        focus.push_back(pos);
    }
    void OnSelObjsMoved(BSketchpadCtrl*, QPoint from, QPoint to) override {
        calls.push_back("moved");
        moved.emplace_back(from, to);
    }
    void OnSelObjsRotated(BSketchpadCtrl*) override { calls.push_back("rotated"); }
    void OnObjShapeChanged(BSketchpadCtrl*, BSkpBaseObj*) override { calls.push_back("shape"); }
    void OnSelObjsStretched(BSketchpadCtrl*) override { calls.push_back("stretched"); }
    void OnObjTextChanged(BSketchpadCtrl*, BSkpBaseObj*, const QString& text) override {
        calls.push_back("text");
        texts.push_back(text);
    }
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this fixture, so it must not stay installed after the test.
        m_oldPresenter = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages.push_back(r.text);
            return platform::IDOK;
        });
        ctrl.resize(500, 400);
        ctrl.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
        ctrl.SetInterface(&host);
    }
    void TearDown() override { platform::SetMessagePresenter(m_oldPresenter); }

    QWidget* view() { return ctrl.viewport(); }
    void Hover(QPoint p) { mouse::Hover(view(), p); }
    void Press(QPoint p, Qt::KeyboardModifiers mods = {}) { mouse::Press(view(), p, mods); }
    void Release(QPoint p) { mouse::Release(view(), p); }
    void DragTo(QPoint p) { mouse::DragTo(view(), p); }
    // Hovers first, so that the control has seen the pointer at p before the button goes down.
    void Click(QPoint p, Qt::KeyboardModifiers mods = {}) {
        Hover(p);
        Press(p, mods);
        Release(p);
    }
    // A grid object on the rectangle, as the control builds it.
    POSITION Grid(SkpRect rc, double angle = 0) { return ctrl.NewGrid(rc, angle); }
    Qt::CursorShape Cursor() { return view()->cursor().shape(); }

    // Declared before ctrl and so destroyed after it: the control's host pointer stays valid
    // through its destructor.
    RecordingHost host;
    BSketchpadCtrl ctrl;
    std::vector<QString> messages;

private:
    platform::MessagePresenter m_oldPresenter;
};
