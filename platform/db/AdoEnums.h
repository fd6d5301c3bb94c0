/*
 * Unscoped enums whose names land directly in db and convert to int without a cast. The numbers
 * are fixed by ADO, so a new entry needs its ADO value and not the next free one.
 */
#pragma once
// The ADO constants the system passes and compares, with ADO's values.

namespace db {

enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};

enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};

enum CommandTypeEnum {
    adCmdUnspecified = -1,
    adCmdUnknown = 8,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
};

// Option values are single bits apart from the -1 that means unspecified.
enum ExecuteOptionEnum {
    adOptionUnspecified = -1,
    adExecuteNoRecords = 0x80,
};

enum ConnectOptionEnum {
    adConnectUnspecified = -1,
    adAsyncConnect = 16,
};

enum ObjectStateEnum {
    adStateClosed = 0,
    adStateOpen = 1,
};

enum AffectEnum {
    adAffectCurrent = 1,
    adAffectGroup = 2,
    adAffectAll = 3,
};

enum EditModeEnum {
    adEditNone = 0,
    adEditInProgress = 1,
    adEditAdd = 2,
};

// ColumnTypes.cpp chooses by these how a cell is read, checked and bound. adEmpty there marks a
// column whose type is still unknown.
enum DataTypeEnum {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adNumeric = 131,
    adWChar = 130,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adLongVarBinary = 205,
};

// Each value is one bit, so attributes can be combined with | and tested with &.
enum FieldAttributeEnum {
    adFldUpdatable = 0x4,
    adFldMayBeNull = 0x40,
    adFldKeyColumn = 0x8000,
};

} // namespace db
