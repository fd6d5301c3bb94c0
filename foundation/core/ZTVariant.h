#pragma once
// The one shared state of the process: program folder, the data-set connection and the
// shared recordset, the images every toolbar and tab strip draws with, the SQL Server
// settings of Ado.ini, the logged-in operator and the open data set.
// Used on the UI thread only. The object exists from the first ZTGetVariant() on; the
// members that need a running QApplication (images) are filled by ZTCreate.
#include "platform/ImageList.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QPixmap>
#include <QString>
#include <memory>

class CZTVariant {
public:
    CZTVariant();
    virtual ~CZTVariant();
    CZTVariant(const CZTVariant&) = delete;
    CZTVariant& operator=(const CZTVariant&) = delete;

    // Creates the connection and recordset objects, reads the program folder and Ado.ini and
    // draws the images. Needs a QApplication.
    void Create();
    // Releases the connection and recordset objects (without closing the connection), the
    // 32 x 32 and 16 x 16 image lists and the toolbar background. The 48 x 48 list and the
    // tab strips stay until the object goes.
    void Destroy();

    QString m_strAppPath; // program folder, with a trailing '/'
    db::ConnectionPtr m_pConnection;
    db::RecordsetPtr m_pRecordset;
    CImageList m_ilToolbar; // 50 images of 32 x 32, in the order of ToolbarImage.h
    CImageList m_ilSmall;   // 12 images of 16 x 16
    CImageList m_ilLarge;   // 11 images of 48 x 48
    // Pixmaps cannot exist before the QApplication; these are empty until Create.
    std::unique_ptr<QPixmap> m_bmpToolbarBack; // 1 x 41, background of every toolbar
    std::unique_ptr<QPixmap> m_bmpTab16;       // 1 x 16, for the tab strips
    std::unique_ptr<QPixmap> m_bmpTab17;       // 1 x 17, for the tab strips
    QString m_strServer;                       // Ado.ini [CONNECT] SERVER
    QString m_strUser;                         // Ado.ini [CONNECT] USER, default "sa"
    QString m_strPassword;                     // Ado.ini [CONNECT] PASSWORD
    long m_nOperatorID = -1;                   // set by the login
    QString m_strDataPath;                     // set by the login
    QString m_strCatalog = QStringLiteral("hostiva");
    short m_nDbType = 0; // 1 Jet file (set by the executable), 2 SQL Server, 0 not set
};

// Fills the shared state; always 1.
int ZTCreate();
void ZTDestroy();
CZTVariant& ZTGetVariant();
