-- Data version 510, the current one: persons who left, classes, meters and common charges.

ALTER TABLE Person ADD COLUMN bCancellation BIT DEFAULT 0;
ALTER TABLE Person ADD COLUMN dtCancellation DATETIME;
ALTER TABLE Person ADD COLUMN sCancellationRemark VARCHAR(255) COLLATE NOCASE;

CREATE TABLE Class (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sName VARCHAR(50) COLLATE NOCASE,
    nDepartID INTEGER,
    sRemark VARCHAR(255) COLLATE NOCASE
);

-- Meters
CREATE TABLE MeterType (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sName VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE ReadMeterPeriod (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nYear INTEGER,
    nMonth INTEGER
);
CREATE TABLE ReadMeter (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nPeriodID INTEGER,
    nMeterTypeID INTEGER,
    nRoomID INTEGER,
    decValue DECIMAL(18,4)
);
CREATE INDEX ReadMeter_Room ON ReadMeter (nRoomID, nMeterTypeID);
CREATE TABLE MeterRoomCF (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nMeterTypeID INTEGER,
    sName VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE MeterRoomCFDet (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nCFID INTEGER,
    sName VARCHAR(50) COLLATE NOCASE,
    sExpress VARCHAR(255) COLLATE NOCASE,
    bTarget BIT DEFAULT 0
);
-- The person charging templates whose variables MeterPersonCFDet holds.
CREATE TABLE MeterPersonCF (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nMeterTypeID INTEGER,
    sName VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE MeterPersonCFDet (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nCFID INTEGER,
    sName VARCHAR(50) COLLATE NOCASE,
    sExpress VARCHAR(255) COLLATE NOCASE,
    bTarget BIT DEFAULT 0
);

-- Every reading with the year and month of its period.
CREATE VIEW v_ReadMeter AS
SELECT ReadMeter.nRoomID, ReadMeter.nMeterTypeID, ReadMeterPeriod.nYear,
       ReadMeterPeriod.nMonth, ReadMeter.decValue
FROM ReadMeter INNER JOIN ReadMeterPeriod ON ReadMeter.nPeriodID = ReadMeterPeriod.nID;

-- Every reading beside the previous one of its room and meter type: the reading of the latest
-- period strictly before its own (periods compare as year*100+month).
CREATE VIEW v_ReadMeterEx AS
SELECT Cur.nID, Cur.nPeriodID, Cur.nMeterTypeID, Cur.nRoomID, Cur.decValue,
       Prev.decValue AS decPrevValue, PrevPeriod.nYear AS nPrevYear,
       PrevPeriod.nMonth AS nPrevMonth
FROM ReadMeter AS Cur
INNER JOIN ReadMeterPeriod AS CurPeriod ON Cur.nPeriodID = CurPeriod.nID
LEFT JOIN ReadMeter AS Prev ON Prev.nID = (
    SELECT Earlier.nID
    FROM ReadMeter AS Earlier
    INNER JOIN ReadMeterPeriod AS EarlierPeriod ON Earlier.nPeriodID = EarlierPeriod.nID
    WHERE Earlier.nRoomID = Cur.nRoomID AND Earlier.nMeterTypeID = Cur.nMeterTypeID
      AND EarlierPeriod.nYear * 100 + EarlierPeriod.nMonth
          < CurPeriod.nYear * 100 + CurPeriod.nMonth
    ORDER BY EarlierPeriod.nYear * 100 + EarlierPeriod.nMonth DESC, Earlier.nID DESC
    LIMIT 1)
LEFT JOIN ReadMeterPeriod AS PrevPeriod ON Prev.nPeriodID = PrevPeriod.nID;

-- Common charges
CREATE TABLE LevyxItem (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sName VARCHAR(50) COLLATE NOCASE,
    sRemark VARCHAR(255) COLLATE NOCASE
);
CREATE TABLE LevyxCert (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nItemID INTEGER,
    nInOutID INTEGER,
    decMoney DECIMAL(18,2),
    bAcceptFinish BIT DEFAULT 0
);
CREATE INDEX LevyxCert_InOut ON LevyxCert (nInOutID);
CREATE TABLE LevyxBill (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    dtBill DATETIME,
    nPersonID INTEGER,
    nRoomID INTEGER,
    decTotalMoney DECIMAL(18,2),
    sRemark VARCHAR(255) COLLATE NOCASE
);
CREATE TABLE LevyxDet (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nBillID INTEGER,
    nCertID INTEGER,
    decMoney DECIMAL(18,2)
);
CREATE INDEX LevyxDet_Bill ON LevyxDet (nBillID);
