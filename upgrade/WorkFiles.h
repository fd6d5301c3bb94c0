#pragma once
// The work files of a run: <stem>.src and <stem>.dest in the work folder, <stem> being the
// local start time "yyyyMMddHHmmss_" and the data set's file name. A run claims its stem with
// the file <stem>.run, which it keeps locked while it lives: a later run finds the work files
// of a run that died (killed, or ended with a failure) and removes them, and never touches
// those of a run that still lives. Two runs never share a stem.
#include <QDateTime>
#include <QString>

namespace migrava {

class WorkFileClaim {
public:
    WorkFileClaim() = default;
    ~WorkFileClaim();
    WorkFileClaim(const WorkFileClaim&) = delete;
    WorkFileClaim& operator=(const WorkFileClaim&) = delete;

    // Removes the work files of runs that no longer live, then claims the stem of the start
    // time, or of the next free second when another run has it. A folder that takes no claim
    // file still gives the stem (the work copy then fails with its own message).
    QString Claim(const QString& workDir, const QString& fileName, const QDateTime& start);
    // Gives the stem up; its work files stay for a later run to find.
    void Release();

private:
    int fd_ = -1;
    QString runFile_;
};

// The work files in workDir of every run that no longer lives.
void RemoveDeadWorkFiles(const QString& workDir);

} // namespace migrava
