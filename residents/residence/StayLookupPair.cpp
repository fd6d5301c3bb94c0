#include "residents/residence/StayLookupPair.h"

#include "foundation/core/SelListData.h"
#include "foundation/core/ZTVariant.h"
#include "outside/select/SelResidePersonDlg.h"
#include "outside/select/SelResideRoomDlg.h"
#include "platform/MessageBox.h"

namespace {

short ShownBedOf(const db::Variant& nBed) {
    return nBed.IsNull() || nBed.IsEmpty() ? 0 : static_cast<short>(nBed.ToInt16() + 1);
}

template <class Chooser>
void RunChooser(CStayLookupPair& pair, void (CStayLookupPair::*take)(const CSelListData&),
                const CStayLookupPair::UpdateData& updateData) {
    Chooser chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    updateData(true);
    (pair.*take)(chooser);
    updateData(false);
}

} // namespace

bool CStayLookupPair::Changed(CHostivaQueryEdit* pEdit, long nID, const UpdateData& updateData) {
    if (!IsPersonEdit(pEdit) && !IsRoomEdit(pEdit))
        return false;
    updateData(true);
    if (IsPersonEdit(pEdit))
        OnPersonChanged(nID);
    else
        OnRoomChanged(nID);
    updateData(false);
    return true;
}

void CStayLookupPair::ChoosePerson(const UpdateData& updateData) {
    RunChooser<CSelResidePersonDlg>(*this, &CStayLookupPair::TakePersonChoice, updateData);
}

void CStayLookupPair::ChooseRoom(const UpdateData& updateData) {
    RunChooser<CSelResideRoomDlg>(*this, &CStayLookupPair::TakeRoomChoice, updateData);
}

void CStayLookupPair::OnPersonChanged(long nID) {
    m_nStayID = nID;
    m_roomText = m_personEdit.GetSelCollectStr(QStringLiteral("sRoom"));
    m_shownBed = nID > 0 ? ShownBedOf(m_personEdit.GetSelCollect(QStringLiteral("nBed"))) : 0;
    if (nID <= 0)
        m_roomText.clear();
    m_roomEdit.SetSelID(m_nStayID, m_roomText);
}

void CStayLookupPair::OnRoomChanged(long nID) {
    m_nStayID = nID;
    m_personText = nID > 0 ? m_roomEdit.GetSelCollectStr(QStringLiteral("sPersonCode")) +
                                 QStringLiteral(" - ") +
                                 m_roomEdit.GetSelCollectStr(QStringLiteral("sPersonName"))
                           : QString();
    m_shownBed = nID > 0 ? ShownBedOf(m_roomEdit.GetSelCollect(QStringLiteral("nBed"))) : 0;
    m_personEdit.SetSelID(m_nStayID, m_personText);
}

void CStayLookupPair::TakeRoomChoice(const CSelListData& chooser) {
    TakeChoice(chooser, chooser.GetCollect("sPersonCode") + QStringLiteral(" - ") +
                            chooser.GetCollect("sPersonName"));
}

void CStayLookupPair::TakePersonChoice(const CSelListData& chooser) {
    TakeChoice(chooser, chooser.GetCollect("sPersonName"));
}

void CStayLookupPair::TakeChoice(const CSelListData& chooser, const QString& personText) {
    m_nStayID = chooser.GetSelID();
    m_roomText = chooser.GetCollect("sRoom");
    m_personText = personText;
    // The choosers show the bed as the user counts it, from 1.
    m_shownBed = static_cast<short>(chooser.GetCollect("nBed").toLong());
    m_personEdit.SetSelID(m_nStayID, m_personText);
    m_roomEdit.SetSelID(m_nStayID, m_roomText);
}
