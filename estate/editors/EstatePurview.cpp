#include "estate/editors/EstatePurview.h"

#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"

namespace {
constexpr short kEditEstate = 4;
}

bool IsEstateEditPurview(QWidget* parent) {
    CZTVariant& state = ZTGetVariant();
    if (ZTF::IsPurview(state.m_pConnection, state.m_nOperatorID, kEditEstate))
        return true;
    platform::MessageBox(parent, kNoEstateEditRight);
    return false;
}
