#pragma once
// The estate of the page benchmarks as one SQLite script: districts, buildings spread over
// them, rooms spread over the buildings (four beds, sexes in turn, every fourth one "朝南").
#include <QString>

inline QString EstateRowsScript(int districts, int buildings, int rooms) {
    return QStringLiteral("BEGIN;"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %1) "
                          "INSERT INTO District (sCode, sName, sRemark) "
                          "SELECT printf('%02d', i), '分区' || i, '备注' FROM n;"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %2) "
                          "INSERT INTO Building (sCode, sName, nDistrictID, sRemark) "
                          "SELECT printf('B%03d', i), i || '号楼', 1 + i % %1, NULL FROM n;"
                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n LIMIT %3) "
                          "INSERT INTO Room (sCode, nBuildingID, nBeds, nSex, sRemark) "
                          "SELECT printf('R%05d', i), 1 + i % %2, 4, i % 3, "
                          "CASE WHEN i % 4 = 0 THEN '朝南' END FROM n;"
                          "COMMIT;")
        .arg(districts)
        .arg(buildings)
        .arg(rooms);
}
