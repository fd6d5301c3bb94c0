#pragma once
// The ground of the meter tests: a copy of the example data set as the shared connection
// (meter types 1 水表, 2 电表, 3 燃气表; periods 1-3 of 2006-01 to 2006-03; rooms 1-8 A101-A204
// of 一号楼 in 东区; no readings), with helpers that put periods and readings in place.
#include "estate/editors/tests/EstateFixture.h"
#include "shell/tests/ShellFixture.h"

#include <sqlite3.h>

class MeterFixture : public EstateFixture {
protected:
    void Exec(const QString& sql) { Connection()->Execute(sql); }

    // The period of the month, made when missing.
    long Period(int year, int month) {
        const QString where = QStringLiteral(" FROM ReadMeterPeriod WHERE nYear=%1 AND nMonth=%2")
                                  .arg(year)
                                  .arg(month);
        if (Count(QStringLiteral("SELECT COUNT(*)") + where) == 0)
            Exec(QStringLiteral("INSERT INTO ReadMeterPeriod (nYear, nMonth) VALUES (%1, %2)")
                     .arg(year)
                     .arg(month));
        return Value(QStringLiteral("SELECT MIN(nID)") + where).ToInt32();
    }

    long Reading(long room, long type, int year, int month, const char* value) {
        Exec(QStringLiteral("INSERT INTO ReadMeter (nPeriodID, nMeterTypeID, nRoomID, decValue) "
                            "VALUES (%1, %2, %3, %4)")
                 .arg(Period(year, month))
                 .arg(type)
                 .arg(room)
                 .arg(QString::fromLatin1(value)));
        return Value(QStringLiteral("SELECT MAX(nID) FROM ReadMeter")).ToInt32();
    }

    // Every write to ReadMeter (added or changed row) leaves a line in ReadMeterWrites.
    void LogReadingWrites() {
        if (OnServer()) {
            RunOnCatalog(QStringLiteral(
                "CREATE TABLE ReadMeterWrites (nRoomID INTEGER, decValue TEXT);"
                "CREATE FUNCTION log_reading_write() RETURNS trigger LANGUAGE plpgsql AS $$ "
                "BEGIN INSERT INTO ReadMeterWrites VALUES (NEW.nRoomID, NEW.decValue); "
                "RETURN NEW; END $$;"
                "CREATE TRIGGER ReadMeterWritten AFTER INSERT OR UPDATE ON ReadMeter FOR EACH ROW "
                "EXECUTE FUNCTION log_reading_write();"));
            return;
        }
        // Triggers are past what the data layer's SQL takes: straight to SQLite.
        const char* sql =
            "CREATE TABLE ReadMeterWrites (nRoomID INTEGER, decValue TEXT);"
            "CREATE TRIGGER ReadMeterAdded AFTER INSERT ON ReadMeter BEGIN INSERT INTO "
            "ReadMeterWrites VALUES (NEW.nRoomID, NEW.decValue); END;"
            "CREATE TRIGGER ReadMeterChanged AFTER UPDATE ON ReadMeter BEGIN INSERT INTO "
            "ReadMeterWrites VALUES (NEW.nRoomID, NEW.decValue); END;";
        ASSERT_EQ(sqlite3_exec(Connection()->Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    long Writes() { return Count(QStringLiteral("SELECT COUNT(*) FROM ReadMeterWrites")); }

    // A step on the dialog of that class once it is the active modal window. A step that opens
    // another dialog posts the action, so that the next step finds that dialog.
    template <class Dialog> static ModalDriver::Step On(std::function<void(Dialog&)> act) {
        return [act](QWidget* w) {
            auto* dialog = qobject_cast<Dialog*>(w);
            if (dialog)
                act(*dialog);
            return dialog != nullptr;
        };
    }
    // Runs the modal dialog (run starts its loop) with the steps, then closes it.
    template <class Dialog>
    static void RunSteps(Dialog& dialog, const std::function<void()>& run,
                         std::vector<ModalDriver::Step> steps) {
        const size_t count = steps.size();
        steps.push_back([&dialog](QWidget* w) {
            if (w == &dialog)
                dialog.reject();
            return w == &dialog;
        });
        ModalDriver driver(std::move(steps));
        run();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsDone(), count + 1);
    }
};
