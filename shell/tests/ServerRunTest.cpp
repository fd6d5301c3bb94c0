// The program on a server data set, as an office with several desks uses it: the login offers
// the server that Ado.ini names, the rooms page lists the catalog's rooms, and a person moved
// into a free bed on the room usage page is a stay of the catalog.
#include "data/ServerDataSet.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "outside/pages/RoomResideDlg_Ps.h"
#include "platform/testing/TestServer.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "shell/tests/ProgramRun.h"
#include "shell/tests/RoomMapClick.h"

#include <QFile>

namespace {

class ServerRun : public Program {};

} // namespace

TEST_F(ServerRun, LoginRoomsPageAndAMoveInOnTheServerDataSet) {
    HOSTIVA_REQUIRE_TEST_SERVER(server);
    testing_server::ScopedCatalog catalog(server, QStringLiteral("hostiva"), true);
    datasets::CreateServerDataSet(server, catalog.Name(), datasets::DataSetContent::Example);
    ASSERT_TRUE(testing_server::WriteAdoIni(folder_, server));
    bool serverChosen = false;
    int roomRows = -1;
    bool bedWasFree = false;
    QString bedAfter;
    const ModalDriver::Step login = Login();
    EXPECT_FALSE(Run({
        [&](QWidget* w) {
            auto* dlg = qobject_cast<CEntryDlg_Ety*>(w);
            if (dlg)
                serverChosen = dlg->DataSetBox()->currentText().startsWith("服务器");
            return login(w);
        },
        OnMain([&](CHostivaDlg& main) {
            auto* rooms = dynamic_cast<CRoomDlg_Hs*>(main.OnOpenPage(4, 0));
            if (rooms)
                roomRows = rooms->m_grid.GetRows() - 1;
            auto* page = dynamic_cast<CRoomResideDlg_Ps*>(main.OnOpenPage(507, 0));
            if (!page)
                return true;
            if (!QTest::qWaitForWindowExposed(&main))
                return true;
            QApplication::processEvents(); // the page laid out before its map is clicked
            int group = -1, room = -1;
            bedWasFree = page->FindRoom(5, group, room) && page->m_map.IsBedEmpty(group, room, 0);
            PressBed(*page, 5, 0); // A201, every bed free
            ClickToolbarItemLater(page->m_wndToolbar, CRoomResideDlg_Ps::ID_MOVE_IN);
            return true;
        }),
        OnModal<CMoveInAeDlg_PsA>([](CMoveInAeDlg_PsA& editor) {
            QTest::keyClicks(&editor.PersonEdit(), "T012");
            editor.PersonEdit().QueryOnly();
            ClickToolbarItem(editor.m_wndToolbar, 7);
        }),
        OnMain([&](CHostivaDlg& main) {
            auto* page = dynamic_cast<CRoomResideDlg_Ps*>(main.OnOpenPage(507, 0));
            int group = -1, room = -1;
            if (page && page->FindRoom(5, group, room))
                bedAfter = page->m_map.GetBedName(group, room, 0);
            main.Action(platform::IDCANCEL)->trigger();
            return true;
        }),
    }));
    EXPECT_TRUE(messages_.empty()) << Texts().join('\n').toStdString();
    EXPECT_TRUE(serverChosen);
    EXPECT_EQ(roomRows, 29);
    EXPECT_TRUE(bedWasFree);
    EXPECT_EQ(bedAfter, CRoomResideDlg_Ps::BedLabel("T012", "马琳丽"));

    db::ConnectionPtr c = db::CreateConnection();
    c->Open(catalog.ConnectionString());
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(QStringLiteral("SELECT Person.sCode FROM InOut, Person WHERE InOut.nPersonID = "
                            "Person.nID AND InOut.nRoomID = 5 AND InOut.nBed = 0 AND "
                            "InOut.dtOut IS NULL"),
             c);
    ASSERT_EQ(rs->GetRecordCount(), 1);
    EXPECT_EQ(rs->GetCollect("sCode").ToString(), "T012");
    rs->Close();
    c->Close();
}
