#include "residents/persons/PersonPurview.h"

#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"

namespace {
constexpr short kEditStaff = 6;
}

bool IsPersonEditPurview(QWidget* parent) {
    CZTVariant& state = ZTGetVariant();
    if (ZTF::IsPurview(state.m_pConnection, state.m_nOperatorID, kEditStaff))
        return true;
    platform::MessageBox(parent, kNoPersonEditRight);
    return false;
}
