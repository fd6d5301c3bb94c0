#pragma once
// What the person, department and class editors share about departments and jobs: their
// lookup edits, the text a stored id shows, the department chooser's answer and the root.
#include "foundation/domainctrl/HostivaQueryEdit.h"

#include <QString>
#include <functional>

// Sets a lookup edit up to find a Department or Job row by a part of its code or name, shown
// and listed as "[sCode] - [sName]", with the chooser button.
void SetUpCodeNameLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner, const char* table);

// A stored or preset id above 0: its row gives the edit its id and the text "sCode - sName"
// (a row without a code leaves the text as it is); when the row is gone the id becomes -1.
void PresetCodeNameLookup(CHostivaQueryEdit& edit, const char* table, long& nID, QString& text);

// The user may save while still in a lookup edit with typed text that was never looked up:
// the exact lookup that leaving the edit would run is run now.
void ResolveTypedEntry(CHostivaQueryEdit& edit);

// The root of the department tree: the row with an empty grade code (a NULL code counts as
// empty). -1 when the data set has none.
long RootDepartmentID();

// The condition on nDepartID (of Person or Class) that takes in the department nID and every
// department below it: the departments whose grade code begins with that department's code.
QString InDepartmentTree(long nID);

// The node a department chooser handed back.
struct ChosenDepartment {
    long nID;
    QString code;
    QString name;
};

// How an editor takes the root (the node without a code) from the chooser.
enum class RootChoice {
    NoDepartment, // text and id cleared: the editor's own fallback applies
    RootByName    // the root's name as the text, its id kept
};

// Runs the department chooser; after its OK the editor's controls are read (updateData(true)),
// the choice becomes the edit's text and id and the controls are shown again. Cancel changes
// nothing.
void ChooseDepartment(CHostivaQueryEdit& edit, long& nID, QString& text, RootChoice root,
                      const std::function<void(bool)>& updateData);
// The same text and id for a node, without a dialog.
void TakeDepartment(const ChosenDepartment& node, RootChoice root, long& nID, QString& text);
