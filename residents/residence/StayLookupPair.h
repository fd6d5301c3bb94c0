#pragma once
// The two lookup edits that name an open stay, one by its resident and one by its room (the
// move-out and transfer editors): naming the stay in either fills the other and the bed shown,
// changing either text lets go of the stay.
#include "foundation/domainctrl/HostivaQueryEdit.h"

#include <QString>
#include <functional>

class CSelListData;

class CStayLookupPair {
public:
    CStayLookupPair(CHostivaQueryEdit& personEdit, CHostivaQueryEdit& roomEdit, long& nStayID,
                    QString& personText, QString& roomText, short& shownBed)
        : m_personEdit(personEdit), m_roomEdit(roomEdit), m_nStayID(nStayID),
          m_personText(personText), m_roomText(roomText), m_shownBed(shownBed) {}

    bool IsPersonEdit(const CHostivaQueryEdit* edit) const { return edit == &m_personEdit; }
    bool IsRoomEdit(const CHostivaQueryEdit* edit) const { return edit == &m_roomEdit; }

    // Moves data between a dialog's controls and its members (true: read the controls).
    using UpdateData = std::function<void(bool)>;

    // A lookup callback of the dialog: when pEdit is one of the two, the dialog's data are read,
    // the stay it names (-1: none) is taken and the controls shown again. False for another edit.
    bool Changed(CHostivaQueryEdit* pEdit, long nID, const UpdateData& updateData);
    // The buttons of the two edits: the open-stay chooser by resident or by room; after OK its
    // choice names the stay. Cancel changes nothing.
    void ChoosePerson(const UpdateData& updateData);
    void ChooseRoom(const UpdateData& updateData);

    // The person edit now names the stay nID (-1: none).
    void OnPersonChanged(long nID);
    // The room edit now names the stay nID (-1: none).
    void OnRoomChanged(long nID);
    // After the room chooser's OK: the person shows as "code - name".
    void TakeRoomChoice(const CSelListData& chooser);
    // After the person chooser's OK: the person shows by name alone.
    void TakePersonChoice(const CSelListData& chooser);

private:
    void TakeChoice(const CSelListData& chooser, const QString& personText);

    CHostivaQueryEdit& m_personEdit;
    CHostivaQueryEdit& m_roomEdit;
    long& m_nStayID;
    QString& m_personText;
    QString& m_roomText;
    short& m_shownBed;
};
