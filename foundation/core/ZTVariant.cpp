/*
 * Fills and empties the one shared state object: ZTCreate and ZTDestroy both reach it through
 * ZTGetVariant, so whichever call comes first constructs it, and only Create gives it handles,
 * settings and images.
 */
#include "foundation/core/ZTVariant.h"

#include "foundation/core/ToolbarArt.h"
#include "platform/AppPath.h"
#include "platform/IniFile.h"

CZTVariant::CZTVariant() = default;
CZTVariant::~CZTVariant() = default;

void CZTVariant::Create() {
    m_pRecordset.CreateInstance();
    m_pConnection.CreateInstance();

    m_strAppPath = platform::ProgramFolder();

    // The file name is appended directly, which relies on the folder ending in a slash.
    const platform::IniFile ado(m_strAppPath + QStringLiteral("Ado.ini"));
    const QString section = QStringLiteral("CONNECT");
    m_strServer = ado.GetString(section, QStringLiteral("SERVER"));
    m_strUser = ado.GetString(section, QStringLiteral("USER"), QStringLiteral("sa"));
    m_strPassword = ado.GetString(section, QStringLiteral("PASSWORD"));

    FillToolbarImageList(m_ilToolbar);
    FillSmallImageList(m_ilSmall);
    FillLargeImageList(m_ilLarge);
    m_bmpToolbarBack = std::make_unique<QPixmap>(ToolbarBackground());
    m_bmpTab16 = std::make_unique<QPixmap>(TabStrip(16));
    m_bmpTab17 = std::make_unique<QPixmap>(TabStrip(17));
}

void CZTVariant::Destroy() {
    m_pConnection.Release();
    m_pRecordset.Release();
    m_ilToolbar.DeleteImageList();
    m_ilSmall.DeleteImageList();
    m_bmpToolbarBack.reset();
}

int ZTCreate() {
    ZTGetVariant().Create();
    return 1;
}

void ZTDestroy() {
    ZTGetVariant().Destroy();
}

CZTVariant& ZTGetVariant() {
    // A function-local static is constructed on the first call, so even code that runs during
    // static initialisation can use it.
    static CZTVariant variant;
    return variant;
}
