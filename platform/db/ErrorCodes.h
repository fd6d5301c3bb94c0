#pragma once
// The HRESULT codes the data layer raises, with the numbers ADO, Jet and OLE Automation use,
// so that code written against ADO compares against the same values.
#include <cstdint>

namespace db {

using HRESULT = std::int32_t;

constexpr HRESULT MakeHResult(std::uint32_t code) {
    return static_cast<HRESULT>(code);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000A);
constexpr HRESULT DISP_E_DIVBYZERO = MakeHResult(0x80020012);

// OLE DB provider errors (Jet).
constexpr HRESULT DB_E_PARAMNOTOPTIONAL = MakeHResult(0x80040E10); // unknown name in the SQL
constexpr HRESULT DB_E_ERRORSINCOMMAND = MakeHResult(0x80040E14);  // syntax error
constexpr HRESULT DB_E_ERRORSOCCURRED = MakeHResult(0x80040E21);   // a value the field refuses
constexpr HRESULT DB_E_DELETEDROW = MakeHResult(0x80040E23);
constexpr HRESULT DB_E_INTEGRITYVIOLATION = MakeHResult(0x80040E2F);
constexpr HRESULT DB_E_NOTABLE = MakeHResult(0x80040E37);
constexpr HRESULT DB_E_CANTLOCATEROW = MakeHResult(0x80040E38);
constexpr HRESULT DB_SEC_E_AUTH_FAILED = MakeHResult(0x80040E4D); // not a valid password
constexpr HRESULT DB_E_NOTSUPPORTED = MakeHResult(0x80040E53);
// Another user holds the data set's write lock past the busy timeout.
constexpr HRESULT DB_E_RESOURCELOCKED = MakeHResult(0x80040E92);

constexpr HRESULT XACT_E_NOTRANSACTION = MakeHResult(0x8004D00E); // commit/rollback without begin

// ADO errors (0x800A0000 + ErrorValueEnum).
constexpr HRESULT AdoError(std::uint32_t errorValue) {
    return MakeHResult(0x800A0000u + errorValue);
}
constexpr HRESULT ADO_E_INVALIDARGUMENT = AdoError(3001);
constexpr HRESULT ADO_E_NOCURRENTRECORD = AdoError(3021); // BOF or EOF, or the row was deleted
constexpr HRESULT ADO_E_ITEMNOTFOUND = AdoError(3265);    // no field of that name or index
constexpr HRESULT ADO_E_ILLEGALOPERATION = AdoError(3219);
constexpr HRESULT ADO_E_OBJECTCLOSED = AdoError(3704);
constexpr HRESULT ADO_E_OBJECTOPEN = AdoError(3705);
constexpr HRESULT ADO_E_PROVIDERNOTFOUND = AdoError(3706);
constexpr HRESULT ADO_E_INVALIDCONNECTION = AdoError(3709);
constexpr HRESULT ADO_E_FIELDNOTUPDATABLE = AdoError(3640);
constexpr HRESULT ADO_E_NOTUPDATABLE = AdoError(3251); // the recordset cannot be changed

} // namespace db
