/*
 * Climbs from the parent of `from`, not `from` itself; the first IPageOpener answers, even with
 * null.
 */
#include "outside/navigation/PageOpener.h"

#include <QWidget>

CBasePageDialog* SendOpenPage(QWidget* from, int nPageType, long nRoomID) {
    for (QWidget* w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* opener = dynamic_cast<IPageOpener*>(w))
            return opener->OnOpenPage(nPageType, nRoomID);
    return nullptr;
}
