-- Data version 100, the first; every later file holds what its version changes, so the
-- schema of a version is this file and each later one up to it, in order.
-- Texts compare without regard to case (COLLATE NOCASE), as Jet's did; dates are ISO texts
-- 'YYYY-MM-DD HH:MM:SS'; flags 0/1; DECIMAL(p,s) columns are exact decimals at scale s.
-- nID columns are autonumbers: never reused, assigned when a row is added.

-- Settings and access
CREATE TABLE System (
    sKey VARCHAR(50) COLLATE NOCASE,
    sValue VARCHAR(255) COLLATE NOCASE
);
CREATE TABLE Operator (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sName VARCHAR(50) COLLATE NOCASE,
    sPwdSalt VARCHAR(64) COLLATE NOCASE,
    sPwdHash VARCHAR(128) COLLATE NOCASE,
    sRemark VARCHAR(255) COLLATE NOCASE
);
CREATE TABLE Purview (
    nOpID INTEGER,
    nType SMALLINT
);
CREATE INDEX Purview_Op ON Purview (nOpID, nType);

-- Estate and its map layers
CREATE TABLE HostivaRoot (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sName VARCHAR(50) COLLATE NOCASE,
    nLayerID INTEGER,
    sRemark VARCHAR(255) COLLATE NOCASE
);
CREATE TABLE Layer (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sName VARCHAR(50) COLLATE NOCASE,
    binBackPicture BLOB,
    sRemark VARCHAR(255) COLLATE NOCASE
);
CREATE TABLE LayerObj (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nLayerID INTEGER,
    nType SMALLINT,
    binObject BLOB
);
CREATE TABLE DistrictLinkLayerObj (
    nObjID INTEGER,
    nDistrictID INTEGER
);
CREATE TABLE BuildingLinkLayerObj (
    nObjID INTEGER,
    nBuildingID INTEGER
);
CREATE TABLE RoomLinkLayerObj (
    nObjID INTEGER,
    nRoomID INTEGER
);
CREATE TABLE District (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sCode VARCHAR(20) COLLATE NOCASE,
    sName VARCHAR(50) COLLATE NOCASE,
    sRemark VARCHAR(255) COLLATE NOCASE,
    nLayerID INTEGER
);
CREATE TABLE Building (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sCode VARCHAR(20) COLLATE NOCASE,
    sName VARCHAR(50) COLLATE NOCASE,
    nDistrictID INTEGER,
    sRemark VARCHAR(255) COLLATE NOCASE,
    nLayerID INTEGER
);
CREATE INDEX Building_District ON Building (nDistrictID);
CREATE TABLE Room (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sCode VARCHAR(20) COLLATE NOCASE,
    sNamexx VARCHAR(50) COLLATE NOCASE,
    nBuildingID INTEGER,
    nBeds SMALLINT,
    sRemark VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX Room_Building ON Room (nBuildingID);

-- Staff
CREATE TABLE Department (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sCode VARCHAR(20) COLLATE NOCASE,
    sName VARCHAR(50) COLLATE NOCASE,
    sGrade VARCHAR(40) COLLATE NOCASE
);
CREATE TABLE Person (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    sCode VARCHAR(20) COLLATE NOCASE,
    sName VARCHAR(50) COLLATE NOCASE,
    nDepartID INTEGER,
    sRemark VARCHAR(255) COLLATE NOCASE
);
CREATE INDEX Person_Code ON Person (sCode);

-- Residence
CREATE TABLE InOut (
    nID INTEGER PRIMARY KEY AUTOINCREMENT,
    nPersonID INTEGER,
    nRoomID INTEGER,
    nBed SMALLINT,
    dtIn DATETIME,
    dtOut DATETIME,
    nInType INTEGER,
    nOutType INTEGER
);
CREATE INDEX InOut_Room ON InOut (nRoomID, nBed);
CREATE INDEX InOut_Person ON InOut (nPersonID);
