/*
 * Gives print objects their defaults and their link to the owner's printer settings, both usable
 * without an owner.
 */
#include "controls/print/PrintObject.h"

#include "controls/print/PaperTable.h"
#include "controls/print/PrintCtrl.h"

namespace VQPrint {

void CPrintObject::GetExistPageBound(int& first, int& last) const {
    first = 0;
    last = 0;
}

CPrintDialog* CPrintObject::GetPrintDialog() const {
    return m_pOwner ? m_pOwner->GetPrintDialog() : nullptr;
}

int CPrintObject::GetPageMicHeight() const {
    double w = 0, h = 0;
    GetDevModePaperSize(m_pOwner ? m_pOwner->GetDevMode() : nullptr, w, h);
    const int mic = static_cast<int>(h * 1000);
    // Callers divide by this height, so it must never be 0; 297 mm gives 297000.
    return mic > 0 ? mic : 297000;
}

} // namespace VQPrint
