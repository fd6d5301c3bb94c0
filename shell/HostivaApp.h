#pragma once
// The application object: one run of the program, from the shared state and the login to the
// main window, and then the release (after starting the program again when the operator
// logged out).
#include <QString>
#include <functional>

class CHostivaApp {
public:
    // Sets the database kind of the shared state to a Jet file.
    CHostivaApp();

    // The whole run; false in every case, as the program ends when it returns.
    bool InitInstance();
    // The example data set's stay dates moved to today, once (ExampleData.ini).
    void AmendExampleData();

    // Starts the program anew after a log-out; false when it could not. Tests replace it; an
    // empty function restores the real one (QProcess::startDetached). Returns the previous.
    using Launcher = std::function<bool(const QString& program)>;
    static Launcher SetLauncher(Launcher launcher);
    // The program that a log-out starts: this executable, its full path.
    static QString ProgramPath();
};
