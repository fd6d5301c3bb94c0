/*
 * Gives the read-only layer list page type 100001, which kNavigationEntries repeats.
 */
#pragma once
#include "outside/pages/ReadOnlyTablePage.h"

class CLayerEditDlg_Nav : public CReadOnlyTablePage {
public:
    static constexpr int kPageType = 100001;
    explicit CLayerEditDlg_Nav(QWidget* pParent = nullptr);
};
