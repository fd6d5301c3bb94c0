/*
 * Logs the callbacks of the editors in call order, or counts them, so that a test can compare what
 * an editor reported with what it expected.
 */
#pragma once
// A sink that records what the editors report to their container.
#include "controls/grid/GridVessSink.h"

#include <QList>
#include <QPointer>
#include <QWidget>

struct RecordingSink : IGridVessSink {
    void OnVessKeyDown(unsigned vk, bool shift) override { keys.append({vk, shift}); }
    void OnVessKillFocus(QWidget* w) override {
        ++focusLosses;
        lostTo = w;
    }
    void OnVessClick(int id) override { clicks.append(id); }
    void OnVessUpdate(int id) override { updates.append(id); }
    void OnVessButton() override { ++buttons; }

    struct Key {
        unsigned vk;
        bool shift;
    };
    QList<Key> keys;
    QList<int> clicks, updates;
    int focusLosses = 0, buttons = 0;
    // Turns null by itself when the widget is destroyed.
    QPointer<QWidget> lostTo;
};
